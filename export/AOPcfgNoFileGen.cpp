/*
 * Runs the configuration writer in layout-only mode over the open project, into this object's own
 * state.
 */
#include "AOPcfgNoFileGen.h"

#include "CMainDoc.h"
#include "CModuleConfigWriter.h"

void AOPcfgNoFileGen::ComputeLayout(const std::string& /*mode*/)
{
    CMainDoc* document = GetProjectDocument();
    // With no open project, the earlier results are cleared.
    if (!document) {
        state_.Reset();
        return;
    }
    CModuleConfigWriter(*document, state_, l5x_, CModuleConfigWriter::Run::LayoutOnly).ComputeLayout();
}
