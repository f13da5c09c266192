#pragma once
// The table "Security" of the project database: one row per certificate of the module or of an
// IED. Each certificate page owns the rows its selection names. Every value is bound.
#include "ProjectDatabase.h"
#include "_SECURITY_ROW.h"

#include <string>
#include <vector>

class SecurityTable {
public:
    static constexpr const char* kCreate = "create table Security (CertificateName VARCHAR(100), Type "
                                           "VARCHAR(50),SubType VARCHAR(50), IEDName VARCHAR(60))";

    // Which rows a page owns: Type, and the IED name when iedScoped (empty = the module's).
    struct Selection {
        std::string type;
        bool iedScoped = false;
        std::string iedName;
        // The removal of one certificate on an IED's page takes its rows whatever their Type.
        bool removalAnyType = false;
    };

    // Runs the create statement; its failure (the table is there) is no error.
    static void Create(ProjectDatabase& db);
    // The page's rows in table order; none when the table is missing.
    static std::vector<_SECURITY_ROW> Select(ProjectDatabase& db, const Selection& page);
    // Rows of the whole table with exactly this CertificateName.
    static int CountNamed(ProjectDatabase& db, const std::string& certificateName);
    // Deletes the page's rows of one certificate (the removal condition).
    static bool DeleteCertificate(ProjectDatabase& db, const Selection& page, const std::string& certificateName);
    // Deletes all of the page's rows.
    static bool DeleteAll(ProjectDatabase& db, const Selection& page);
    static bool Insert(ProjectDatabase& db, const _SECURITY_ROW& row);
};
