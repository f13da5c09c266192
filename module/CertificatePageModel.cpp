/*
 * Backs one certificate page with two lists: loaded_, the rows last read from or committed to the
 * Security table, and working_, the list being edited. Add, delete and move change only working_
 * and set changed_ or removed_. Apply then copies added files into the CertificateStore, rewrites
 * the page's rows in one database transaction, and deletes the store files of removed entries
 * after the commit. Limits, messages, filter, move rule and flags come from the
 * CertificatePageSpec of the page.
 */
#include "CertificatePageModel.h"

#include "CMainDoc.h"
#include "CertificateStore.h"
#include "FileHelpers.h"
#include "UiServices.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr const char* kCaFilter = "CA Certificate Files (*.cer, *.crl, *.pfx)|*.cer;*.crl;*.pfx||";
constexpr const char* kSslFilter = "SSL Certificate Files (*.cer, *.crl, *.pfx)|*.cer;*.crl;*.pfx||";
constexpr const char* kAuthLimit = "Max Auth Certificate limit is reached.";
constexpr const char* kDuplicate = "Certificate with name %s already present.";

using Moves = CertificatePageSpec::Moves;
// Indexed in CertificatePage order (Ca, Tls, Iec61850, Ied); the last two entries differ only in
// isIedPage.
const std::array<CertificatePageSpec, 4> kPages = {{
    {"CACert", 8, "Max CA Certificate limit is reached.", "CA Certificate with name %s already present.", kCaFilter,
     Moves::None, true, false, false},
    {"SSLCert", 2, "Max SSL Certificate limit is reached.", kDuplicate, kSslFilter, Moves::SingleRow, false, true,
     false},
    {"AuthCert", 24, kAuthLimit, kDuplicate, kSslFilter, Moves::SeveralRows, false, true, false},
    {"AuthCert", 24, kAuthLimit, kDuplicate, kSslFilter, Moves::SeveralRows, false, true, true},
}};

// Sorts and drops duplicate indexes so that moves and deletes can walk the rows in order.
std::vector<int> Sorted(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

const CertificatePageSpec& CertificatePageSpec::Of(CertificatePage page)
{
    // at() throws std::out_of_range for a value outside the four pages.
    return kPages.at(static_cast<size_t>(page));
}

CertificatePageModel::CertificatePageModel(CertificatePage page, CMainDoc& document, std::string iedName)
    : page_(page), spec_(CertificatePageSpec::Of(page)), doc_(document),
      iedName_(page == CertificatePage::Ied ? std::move(iedName) : std::string())
{
    LoadCertificates();
    working_ = loaded_;
    if (page_ == CertificatePage::Tls) {
        CMainDoc::_PROJECT& p = doc_.m_project;
        // An empty maximum time per key counts as unset, and then all four fallback values are
        // written into the document.
        if (p.maxTimePerKey.empty()) {
            p.certificateTimer = "5000";
            p.maxTimePerKey = "1800";
            p.crlCheckTime = "0";
            p.rekeyTimeout = "60";
        }
        tls = {p.certificateTimer, p.maxTimePerKey, p.crlCheckTime, p.rekeyTimeout};
    }
}

SecurityTable::Selection CertificatePageModel::Selection() const
{
    // The IEC 61850 and IED pages narrow the rows by IED name, and for IEC 61850 that name is
    // empty.
    const bool scoped = page_ == CertificatePage::Iec61850 || page_ == CertificatePage::Ied;
    return {spec_.type, scoped, iedName_, spec_.isIedPage};
}

std::string CertificatePageModel::DatabasePath() const
{
    return ProjectDatabase::PathForProject(doc_.GetProjectPath());
}

std::string CertificatePageModel::ShownName(const _CERT_FILE& entry)
{
    return GetFileNameFromPath(entry.certificateName);
}

void CertificatePageModel::LoadCertificates()
{
    loaded_.clear();
    const std::string path = DatabasePath();
    if (path.empty() || !FileExists(path))
        return;
    ProjectDatabase db;
    if (!db.Open(path, ProjectDatabase::OpenMode::Read))
        return;
    for (const _SECURITY_ROW& row : SecurityTable::Select(db, Selection()))
        loaded_.push_back({row.certificateName, row.subType, page_ == CertificatePage::Tls ? "" : row.iedName, false});
}

void CertificatePageModel::AddCertificates()
{
    // The limit is checked before the dialog and again with the number chosen: with a limit of 8
    // and 6 listed, choosing 3 files is refused as a whole.
    if (static_cast<int>(working_.size()) >= spec_.limit) {
        ShowMessage(spec_.limitMessage, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    FileDialogRequest request;
    request.filter = spec_.filter;
    request.multiSelect = true;
    request.mustExist = true;
    std::vector<std::string> chosen;
    if (!Ui().FileDialog(request, chosen) || chosen.empty())
        return;
    if (working_.size() + chosen.size() > static_cast<size_t>(spec_.limit)) {
        ShowMessage(spec_.limitMessage, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    for (const std::string& path : chosen) {
        const std::string name = GetFileNameFromPath(path);
        const bool listed = std::any_of(working_.begin(), working_.end(),
                                        [&](const _CERT_FILE& entry) { return ShownName(entry) == name; });
        // Names are compared by file name only, and working_ grows inside the loop, so two chosen
        // files with the same name also clash.
        if (listed) {
            ShowMessage(Format(spec_.duplicateMessage, name.c_str()), MsgButtons::Ok, MsgIcon::Warning);
            continue;
        }
        // The full path is kept until Apply copies the file into the store, and isNew marks it for
        // that copy.
        working_.push_back({path, "", "", true});
        changed_ = true;
    }
}

bool CertificatePageModel::DeleteSelectedCertificates(const std::vector<int>& selectedRows)
{
    const std::vector<int> rows = Sorted(selectedRows);
    if (rows.empty())
        return false;
    if (ShowMessage(kDeleteQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    // Erasing from the highest index keeps the lower indexes valid, and out-of-range indexes are
    // skipped.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int>(working_.size()))
            working_.erase(working_.begin() + *it);
    // Apply finds the removed entries by comparing loaded_ with working_.
    removed_ = true;
    return true;
}

bool CertificatePageModel::MoveSelected(std::vector<int>& selectedRows, bool up)
{
    const std::vector<int> rows = Sorted(selectedRows);
    selectedRows.clear();
    const int count = static_cast<int>(working_.size());
    const bool acts = spec_.moves == Moves::SeveralRows ? !rows.empty()
                      : spec_.moves == Moves::SingleRow ? rows.size() == 1
                                                         : false;
    // SeveralRows needs any selection, SingleRow exactly one row, and None never moves.
    if (!acts || rows.front() < 0 || rows.back() >= count)
        return false;
    if (up) {
        if (rows.front() == 0)
            return false;
        // Ascending order shifts a block of adjacent rows as a whole: rows 2 and 3 move to 1 and
        // 2.
        for (int row : rows)
            std::swap(working_[row], working_[row - 1]);
    } else {
        if (rows.back() == count - 1)
            return false;
        // Walking down from the last row keeps adjacent selected rows from swapping with each
        // other.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            std::swap(working_[*it], working_[*it + 1]);
    }
    changed_ = true;
    return true;
}

bool CertificatePageModel::MoveCertificatesUp(std::vector<int>& selectedRows)
{
    return MoveSelected(selectedRows, true);
}

bool CertificatePageModel::MoveCertificatesDown(std::vector<int>& selectedRows)
{
    return MoveSelected(selectedRows, false);
}

CertificatePageModel::MoveButtons CertificatePageModel::MoveButtonStates(const std::vector<int>& selectedRows) const
{
    const std::vector<int> rows = Sorted(selectedRows);
    if (rows.empty() || spec_.moves == Moves::None)
        return {};
    // Up is enabled unless the first selected row is at the top, and Down unless the last selected
    // row is at the bottom.
    return {rows.front() != 0, rows.back() != static_cast<int>(working_.size()) - 1};
}

bool CertificatePageModel::CreateSecurityTable()
{
    ProjectDatabase db;
    if (!db.Open(DatabasePath(), ProjectDatabase::OpenMode::Create))
        return false;
    SecurityTable::Create(db);
    return true;
}

bool CertificatePageModel::WriteCertificateRows(ProjectDatabase& db)
{
    if (!SecurityTable::DeleteAll(db, Selection()))
        return false;
    for (const _CERT_FILE& entry : working_)
        if (!SecurityTable::Insert(db, {ShownName(entry), spec_.type, entry.subType, iedName_}))
            return false;
    return true;
}

CertificatePageModel::ApplyResult CertificatePageModel::Apply()
{
    // An IED page with entries but no project file asks for Save As first, and cancelling ends the
    // apply.
    if (spec_.isIedPage && !working_.empty() && doc_.GetProjectPath().empty()) {
        doc_.SaveProjectAs();
        if (doc_.m_bSaveAsCancelled)
            return ApplyResult::Failed;
    }
    // The TLS settings go into the document even when the list itself is unchanged.
    if (page_ == CertificatePage::Tls) {
        CMainDoc::_PROJECT& p = doc_.m_project;
        p.certificateTimer = tls.maxTransactionsPerKey;
        p.maxTimePerKey = tls.maxTimePerKey;
        p.crlCheckTime = tls.crlCheckInterval;
        p.rekeyTimeout = tls.rekeyTimePerKey;
    }

    std::vector<_CERT_FILE> removedEntries;
    // An entry counts as removed when its stored name is in loaded_ but no longer in working_.
    if (removed_)
        for (const _CERT_FILE& entry : loaded_)
            if (std::none_of(working_.begin(), working_.end(), [&](const _CERT_FILE& kept) {
                    return kept.certificateName == entry.certificateName;
                }))
                removedEntries.push_back(entry);
    if (removedEntries.empty() && !changed_)
        return ApplyResult::Unchanged;
    if (doc_.GetProjectPath().empty())
        return ApplyResult::Failed;

    // New files go into the store first: a row never names a file that is not there.
    const CertificateStore store(doc_.GetProjectPath());
    const bool caPage = page_ == CertificatePage::Ca;
    // A copy of working_ in which added files get their subtype; working_ stays as shown until the
    // database step.
    std::vector<_CERT_FILE> entries = working_;
    std::set<std::pair<std::string, std::string>> copied;   // folder, file name
    if (changed_) {
        for (_CERT_FILE& entry : entries) {
            if (!entry.isNew)
                continue;
            const std::string name = ShownName(entry);
            entry.subType = CertificateStore::SubTypeFor(caPage, name);
            std::string error;
            if (!store.CopyIn(entry.certificateName, entry.subType, error)) {
                ShowMessage(Format(kCopyFailed, name.c_str(), error.c_str()), MsgButtons::Ok, MsgIcon::Error);
                return ApplyResult::Failed;
            }
            // Records each copied folder and file name so that a later deletion cannot remove a
            // file that was just copied in.
            copied.insert({store.Folder(entry.subType), name});
        }
    }

    ProjectDatabase db;
    if (!db.Open(DatabasePath(), ProjectDatabase::OpenMode::Create)) {
        ShowMessage(Format("Error: the project database '%s' could not be opened (%s).",
                           GetFileNameFromPath(DatabasePath()).c_str(), db.LastError().c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return ApplyResult::Failed;
    }
    if (changed_)
        SecurityTable::Create(db);
    std::vector<std::pair<std::string, std::string>> filesToDelete;   // SubType, file name
    // working_ takes the entries with subtypes so that WriteCertificateRows stores them, and it
    // goes back to shown if the transaction fails.
    const std::vector<_CERT_FILE> shown = working_;
    working_ = entries;
    const bool committed = db.RunTransaction("Saving the certificates", [&] {
        // Cleared so that each run of the body starts from an empty list.
        filesToDelete.clear();
        for (const _CERT_FILE& entry : removedEntries) {
            const std::string name = ShownName(entry);
            // A CA entry always loses its file. On other pages the file is deleted only when this
            // is the last row naming it, which is counted before the row is deleted.
            if (spec_.alwaysRemoveFile)
                filesToDelete.emplace_back(CertificateStore::kCa, name);
            else if (SecurityTable::CountNamed(db, entry.certificateName) == 1)
                filesToDelete.emplace_back(
                    entry.subType == CertificateStore::kPublic ? CertificateStore::kPublic : CertificateStore::kPrivate,
                    name);
            if (!SecurityTable::DeleteCertificate(db, Selection(), entry.certificateName))
                return false;
        }
        // Without changes only the deletions run; with changes the page's rows are deleted and
        // rewritten from working_.
        return !changed_ || WriteCertificateRows(db);
    });
    db.Close();
    if (!committed) {
        working_ = shown;
        return ApplyResult::Failed;
    }
    // Files are deleted only after the commit, so a failed transaction leaves every file in place.
    for (const auto& [subType, name] : filesToDelete)
        if (!copied.count({store.Folder(subType), name}))
            store.Remove(subType, name);
    loaded_ = working_;
    removed_ = false;
    // An apply that only removes rows reports Unchanged, so SaveCertificates returns false for it.
    if (!changed_)
        return ApplyResult::Unchanged;
    // Only pages with setsCertificatesFlag and at least one entry set the document flag, and the
    // IED page also saves the project.
    if (spec_.setsCertificatesFlag && !working_.empty()) {
        doc_.m_bCertificates = true;
        if (spec_.isIedPage)
            doc_.SaveProject();
    }
    return ApplyResult::Saved;
}
