#pragma once
// The project's certificate store: the folders "usr/sisco/security/certstore/ca", ".../local" and
// ".../remote" below the project's companion folder (the project path without its extension).
// Folders it creates are owner-only (0700), files it copies in owner-only (0600). Names are used
// as bare file names only, and every path stays inside its folder.
#include <string>

class CertificateStore {
public:
    static constexpr const char* kCa = "CA";
    static constexpr const char* kPublic = "PUBLIC";
    static constexpr const char* kPrivate = "PRIVATE";

    explicit CertificateStore(const std::string& projectPath);

    // The SubType of a newly added file: "CA" on the CA page; elsewhere "PUBLIC" when the
    // upper-cased file name contains "PUBLIC", otherwise "PRIVATE".
    static std::string SubTypeFor(bool caPage, const std::string& fileName);
    // The folder of a SubType: "CA" -> ca, "PUBLIC" -> remote, anything else -> local.
    std::string Folder(const std::string& subType) const;
    // The stored file of that name in the folder of the SubType; "" when the name is no safe bare
    // file name.
    std::string StoredPath(const std::string& subType, const std::string& fileName) const;

    // Creates the three folders and every missing level above them (0700 each). False, with the
    // reason in error, when one cannot be made.
    bool CreateFolders(std::string& error) const;
    // Copies the file byte for byte into the folder of the SubType under its own file name: a
    // unique temporary file beside the target, renamed over it once complete. Copying the stored
    // file onto itself does nothing. False, with the reason in error, when it failed.
    bool CopyIn(const std::string& source, const std::string& subType, std::string& error) const;
    // Deletes the stored file of that name; false when there was none or the name is not safe.
    bool Remove(const std::string& subType, const std::string& fileName) const;

private:
    std::string base_;
};
