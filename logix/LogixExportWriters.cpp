/*
 * Fills the export run's writer table with two lambdas. They wrap the tag-definition writer and
 * the L5x program writer and turn their results into what the module button's export expects.
 */
#include "LogixExportWriters.h"

#include "CAopTagDefinitionsWriter.h"
#include "CL5xWriter.h"
#include "CModuleConfigWriter.h"
#include "DamagedDatabase.h"

CBridgeButnCore::Writers LogixExportWriters()
{
    CBridgeButnCore::Writers writers;
    writers.writeAopTagDefinitions = [](CMainDoc& doc, ModuleConfigState& config, L5xExportState& state,
                                        const std::string& cfgPath) {
        try {
            return CAopTagDefinitionsWriter(doc, config, state).WriteAopTagDefinitions(cfgPath);
        } catch (const DamagedDatabase& damage) {
            damage.Tell(CModuleConfigWriter::kExportStopped);
            return false;
        }
    };
    writers.writeL5xProgram = [](CMainDoc& doc, ModuleConfigState& config, L5xExportState& state,
                                 const std::string& cfgPath, std::string& reason) {
        const L5xWriteResult result = CL5xWriter(doc, config, state).WriteL5xProgram(cfgPath);
        reason = result.reason;
        switch (result.outcome) {
        case L5xWriteResult::Written:
            return LogixFileOutcome::Written;
        case L5xWriteResult::Refused:
            return LogixFileOutcome::Refused;
        case L5xWriteResult::Failed:
            // Failed, and any outcome the switch does not list, ends as LogixFileOutcome::Failed.
            break;
        }
        return LogixFileOutcome::Failed;
    };
    return writers;
}
