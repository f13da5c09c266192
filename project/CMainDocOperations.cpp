// CMainDoc's operations that its helpers carry out: each forwards to the helper of its subsystem.
#include "CMainDoc.h"

#include "CConfigImport.h"
#include "CProjectArchive.h"
#include "CProjectPackage.h"
#include "DeviceOperations.h"
#include "FileHelpers.h"
#include "Paths.h"
#include "ProjectCommands.h"
#include "UiServices.h"

void CMainDoc::AddIedCommand()
{
    // Each forwarding method here builds a temporary helper around this document and calls the
    // matching method on it; the helper lives only for that call.
    DeviceOperations(*this).AddIedCommand();
}

void CMainDoc::AddIedFile(const std::string& path)
{
    DeviceOperations(*this).AddIedFile(path);
}

void CMainDoc::AddGroup()
{
    DeviceOperations(*this).AddGroup();
}

void CMainDoc::DeleteDevice(DeviceKind kind)
{
    DeviceOperations(*this).DeleteDevice(kind);
}

void CMainDoc::DeleteIedDevice()
{
    DeviceOperations(*this).DeleteIedDevice();
}

void CMainDoc::RemoveRowsFromTagLists(const std::vector<Row>& rows)
{
    DeviceOperations(*this).RemoveRowsFromTagLists(rows);
}

void CMainDoc::DeleteIedFromDatabase(const std::string& iedName)
{
    DeviceOperations(*this).DeleteIedFromDatabase(iedName);
}

void CMainDoc::NewProject()
{
    ProjectCommands(*this).NewProject();
}

void CMainDoc::OpenProjectCommand()
{
    ProjectCommands(*this).OpenProjectCommand();
}

bool CMainDoc::OpenProjectFile(const std::string& path, bool askForFolder)
{
    return ProjectCommands(*this).OpenProjectFile(path, askForFolder);
}

bool CMainDoc::OpenFileByType(const std::string& path, bool askForFolder)
{
    // Only OpenResult::Opened gives true; every other result gives false.
    return ProjectCommands(*this).OpenByType(path, askForFolder) == ProjectCommands::OpenResult::Opened;
}

void CMainDoc::SaveProjectAs()
{
    ProjectCommands(*this).SaveProjectAs();
}

void CMainDoc::SaveProjectUnderName(const std::string& newName)
{
    ProjectCommands(*this).SaveProjectUnderName(newName);
}

bool CMainDoc::PromptSaveChanges(const std::string& message, bool ask)
{
    return ProjectCommands(*this).PromptSaveChanges(message, ask);
}

bool CMainDoc::CanCloseFrame()
{
    // Closing is refused whenever the prompt returns false, and temporary files are deleted only
    // once closing is allowed.
    if (!PromptSaveChanges(ProjectCommands::kSaveChanges, true))
        return false;
    DeleteTemporaryFiles();
    return true;
}

void CMainDoc::RunDiagnosticsProgram()
{
    ProjectCommands(*this).RunDiagnosticsProgram();
}

bool CMainDoc::SaveProject()
{
    // The archive and the package go together: when the package cannot be written (the user was
    // told), the archive written just before is put back as it was.
    const std::string path = GetProjectPath();
    std::string previous;
    // hadArchive is false when there is no project path or the current file cannot be read; the
    // rollback then removes the new file instead of restoring it.
    const bool hadArchive = !path.empty() && ReadWholeFile(path, previous);
    // CProjectArchive::Save forgets the added ICD file names and clears the modified flag on
    // success. This copy lets a failed package write put both back, so the next save sees the same
    // state.
    const std::vector<std::string> added = m_addedIedFileNames;
    // When the archive itself fails, Save has already told the user and left the old file in
    // place, so nothing is rolled back.
    if (!CProjectArchive::Save(*this))
        return false;
    if (WriteProjectPackage(path))
        return true;
    // The old bytes are restored atomically, or the new file is removed if none existed; the
    // message appears only when that restore fails.
    if (hadArchive ? !WriteFileAtomically(path, previous) : !RemoveFile(path))
        ShowMessage(Format("Error: The project file '%s' does not match its package any more; save the "
                           "project again.", path.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
    m_addedIedFileNames = added;
    SetModified(true);
    return false;
}

bool CMainDoc::LoadProject(const std::string& path)
{
    return CProjectArchive::Load(*this, path);
}

std::string CMainDoc::ExtractConfigFiles(const std::string& source)
{
    return CConfigImport(*this).ExtractConfigFiles(source);
}

bool CMainDoc::WriteProjectPackage(const std::string& archivePath)
{
    return CProjectPackage(*this).Write(archivePath);
}

void CMainDoc::WritePackageHeader(Dravken::Formats::CQorXml& xml)
{
    CProjectPackage(*this).WriteHeader(xml);
}

bool CMainDoc::OpenProjectPackage(const std::string& packagePath)
{
    return CProjectPackage(*this).Open(packagePath);
}

bool CMainDoc::CopyDatabaseLocked(const std::string& source, const std::string& destination)
{
    // This overload skips the extension and same-path checks and always asks for roll back.
    return CProjectPackage::CopyDatabaseLocked(m_pDatabase, source, destination, true);
}

bool CMainDoc::CopyDatabaseLocked(const std::string& source, const std::string& destination, bool rollBack)
{
    // Returns false before touching the database when either path lacks the "db" extension or both
    // paths are the same.
    if (!HasExtension(source, "db") || !HasExtension(destination, "db") || source == destination)
        return false;
    return CProjectPackage::CopyDatabaseLocked(m_pDatabase, source, destination, rollBack);
}
