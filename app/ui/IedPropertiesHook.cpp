/*
 * Installs the network view's IED properties hook, which opens the properties dialog over parent
 * and hands it a factory for the Security page.
 */
#include "IedPropertiesHook.h"

#include "CIEDPropsDlg.h"
#include "CSecurity.h"
#include "NetworkViewHooks.h"

namespace {

// Maps the certificate model's result onto the page result; Unchanged, and any value not listed,
// ends as Unchanged.
PageApplyResult ToPageResult(CertificatePageModel::ApplyResult result)
{
    switch (result) {
    case CertificatePageModel::ApplyResult::Saved:
        return PageApplyResult::Saved;
    case CertificatePageModel::ApplyResult::Failed:
        return PageApplyResult::Failed;
    case CertificatePageModel::ApplyResult::Unchanged:
        break;
    }
    return PageApplyResult::Unchanged;
}

IedSecurityPage MakeSecurityPage(wxWindow* notebook, CMainDoc& document, const std::string& iedName)
{
    auto* page = new CSecurity(notebook, document, iedName);
    // The page is created inside the notebook; its apply function runs that page's certificate
    // model and converts the result.
    return {page, [page] { return ToPageResult(page->Model().Apply()); }};
}

}  // namespace

void InstallIedPropertiesHook(NetworkViewHooks& hooks, wxWindow* parent)
{
    hooks.openIedProperties = [parent](CMainDoc& doc, int controlId) {
        CIEDPropsDlg dialog(parent, doc, controlId, MakeSecurityPage);
        // The dialog is shown only when its model has a slot for this control id.
        if (dialog.Model().HasSlot())
            dialog.ShowModal();
    };
}
