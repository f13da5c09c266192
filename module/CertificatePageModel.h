#pragma once
// One certificate page: "Security (CA)", "Security (TLS)", "Security (IEC 61850)" of the module
// Properties dialog or an IED's "Security" page. It lists the page's rows of the table "Security",
// takes additions, removals and moves, and applies them to the certificate store and the table.
#include "SecurityTable.h"

#include <array>
#include <string>
#include <vector>

class CMainDoc;

enum class CertificatePage { Ca, Tls, Iec61850, Ied };

// The constants of a page.
struct CertificatePageSpec {
    enum class Moves { None, SingleRow, SeveralRows };
    const char* type;
    int limit;
    const char* limitMessage;
    const char* duplicateMessage;   // "%s": the file name
    const char* filter;
    Moves moves;
    bool alwaysRemoveFile;          // CA: the stored file goes with its entry, other pages: with its last row
    bool setsCertificatesFlag;
    bool isIedPage;

    static const CertificatePageSpec& Of(CertificatePage page);
};

// One entry of a page.
struct _CERT_FILE {
    std::string certificateName;   // as stored; for an added entry the chosen file's full path
    std::string subType;
    std::string iedName;
    bool isNew = false;
};

class CertificatePageModel {
public:
    static constexpr const char* kDeleteQuestion = "This action will delete the selected Certificates. Continue?";
    static constexpr const char* kCopyFailed =
        "The certificate '%s' could not be copied into the project's certificate store: %s";

    // The TLS page's key-renewal settings, as shown.
    struct TlsKeyRenewal {
        std::string maxTransactionsPerKey;
        std::string maxTimePerKey;
        std::string crlCheckInterval;
        std::string rekeyTimePerKey;
    };

    // Initialises the page: loads its rows (an IED page those of iedName). The TLS page stores
    // the fallback key-renewal settings in the document when its maximum time per key is empty.
    CertificatePageModel(CertificatePage page, CMainDoc& document, std::string iedName = std::string());

    const CertificatePageSpec& Spec() const { return spec_; }
    CertificatePage Page() const { return page_; }

    // Reads the page's rows into the loaded list (empty without a project path or table).
    void LoadCertificates();
    // The entries as listed, and the name each shows (the text after the last "/" or "\").
    const std::vector<_CERT_FILE>& Entries() const { return working_; }
    const std::vector<_CERT_FILE>& Loaded() const { return loaded_; }
    static std::string ShownName(const _CERT_FILE& entry);

    // The Add button: the limit, the open-file dialog, then each chosen file unless a listed entry
    // has its file name.
    void AddCertificates();
    // Popup "D&elete" or the Delete key on the selected rows, after the question; true when deleted.
    bool DeleteSelectedCertificates(const std::vector<int>& selectedRows);
    // Move Up / Move Down of the selected rows; true when the list changed. The selection is
    // cleared in every case.
    bool MoveCertificatesUp(std::vector<int>& selectedRows);
    bool MoveCertificatesDown(std::vector<int>& selectedRows);
    struct MoveButtons {
        bool up = false;
        bool down = false;
    };
    MoveButtons MoveButtonStates(const std::vector<int>& selectedRows) const;

    enum class ApplyResult { Unchanged, Saved, Failed };
    // The apply: removals, then (when entries were added or moved) the copies into the store and
    // the rewrite of the page's rows, all rows in one transaction; store files of removed entries
    // are deleted after the commit.
    ApplyResult Apply();
    // The apply as the dialogs call it: true only when the rows were rewritten.
    bool SaveCertificates() { return Apply() == ApplyResult::Saved; }
    // Opens the database and creates the table; false only when it cannot be opened.
    bool CreateSecurityTable();

    bool IsChanged() const { return changed_; }
    bool IsRemoved() const { return removed_; }

    // TLS page only.
    TlsKeyRenewal tls;

private:
    SecurityTable::Selection Selection() const;
    std::string DatabasePath() const;
    bool WriteCertificateRows(ProjectDatabase& db);
    bool MoveSelected(std::vector<int>& selectedRows, bool up);

    CertificatePage page_;
    const CertificatePageSpec& spec_;
    CMainDoc& doc_;
    std::string iedName_;
    std::vector<_CERT_FILE> loaded_;
    std::vector<_CERT_FILE> working_;
    bool changed_ = false;
    bool removed_ = false;
};
