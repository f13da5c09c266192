/*
 * Exercises the certificate pages (CA, TLS, IEC 61850 and per-IED) against a real project database
 * and a real store on disk. The fixture saves an empty project as P.prj in a temporary folder, so
 * the database is P.db beside it and the store lies under P followed by kStore. Tests seed the
 * Security table through the sqlite3 tool, drive each page through a scripted UI that hands back
 * queued file choices and answers, and then read back files, permission bits, rows and messages.
 * Pages are built from the document each time, so a later page sees what an earlier page saved.
 */
#include "CMainDoc.h"
#include "CertificatePageModel.h"
#include "CertificateStore.h"
#include "FileHelpers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts with a slash, so "P" + kStore is a path inside the temporary folder, P/usr/sisco/..., not
// one under the real root.
const std::string kStore = "/usr/sisco/security/certstore/";

// Keeps only the permission bits, so a folder created 0700 compares equal to 0700u; a path that
// stat cannot read gives 0, which no check expects.
unsigned Mode(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Members are built in declaration order and the umask is changed last; each test gets its own
// temporary folder, document and scripted UI.
struct CertificateTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    // With mask 022 an ordinary create gives 0755 folders and 0644 files, so the 0700 and 0600
    // checks pass only when the store sets those modes itself; the previous mask is kept and put
    // back in TearDown.
    mode_t oldMask = umask(022);

    void SetUp() override
    {
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 not installed";
        doc.ResetProject();
        // The file name returned to Save As fixes both the database P.db and the project folder P
        // that Db and Stored rely on.
        ui->QueueFile(dir / "P.prj");
        doc.SaveProjectAs();
        // A cancelled save would leave no project location and every later path wrong, so the test
        // stops here.
        ASSERT_FALSE(doc.m_bSaveAsCancelled);
        // Drops the save dialog's record, so Records and Messages in a test count only that test's
        // own steps.
        ui->Clear();
    }
    void TearDown() override { umask(oldMask); }

    std::string Db() const { return dir / "P.db"; }
    // sqlite3's default output joins columns with '|' and ends each row with a newline, which is
    // the form of every expected string below; a failing query is reported with its text, but its
    // output is still returned.
    std::string Sql(const std::string& query) const
    {
        std::string out;
        EXPECT_EQ(RunTool({"sqlite3", Db(), query}, &out), 0) << query;
        return out;
    }
    // Rows inserted as another program would.
    void Rows(const std::string& values)
    {
        // Creates the table from SecurityTable::kCreate before inserting, as a database written
        // elsewhere would hold it; the exact schema text is checked in the first test.
        Sql(std::string(SecurityTable::kCreate) + ";");
        Sql("INSERT INTO Security VALUES " + values + ";");
    }
    std::string Stored(const std::string& folder, const std::string& name) const
    {
        // Maps a store folder (ca, local or remote) and a file name to its place under the project
        // folder P.
        return dir / ("P" + kStore + folder + "/" + name);
    }
    std::string Dump() const
    {
        std::string out;
        // Hashes the full .dump text, so equal results mean the schema and every row are the same;
        // the database path is put in single quotes for the shell.
        RunTool({"sh", "-c", "sqlite3 '" + Db() + "' .dump | sha1sum"}, &out);
        return out;
    }
    std::vector<std::string> Shown(const CertificatePageModel& page) const
    {
        std::vector<std::string> names;
        for (const _CERT_FILE& entry : page.Entries())
            names.push_back(CertificatePageModel::ShownName(entry));
        return names;
    }
    void Add(CertificatePageModel& page, std::vector<std::string> files)
    {
        // The scripted UI returns these paths from the file dialog that AddCertificates opens.
        ui->QueueFiles(std::move(files));
        page.AddCertificates();
    }
    // Deletes the rows after a Yes to the question.
    void Delete(CertificatePageModel& page, std::vector<int> rows)
    {
        // Deletion asks first; the queued Yes answers that question, and the call must report that
        // rows were taken off.
        ui->QueueAnswer(MsgAnswer::Yes);
        ASSERT_TRUE(page.DeleteSelectedCertificates(rows));
    }
};

}  // namespace

TEST_F(CertificateTest, AddedFilesGoToTheirFoldersOwnerOnlyWithTheirRows)
{
    // In these cases the "_PUBLIC" part is matched without regard to case, a name without it gives
    // PRIVATE, and the CA flag gives CA whatever the name.
    EXPECT_EQ(CertificateStore::SubTypeFor(false, "peer_PUBLIC.cer"), "PUBLIC");
    EXPECT_EQ(CertificateStore::SubTypeFor(false, "peer_public.Cer"), "PUBLIC");
    EXPECT_EQ(CertificateStore::SubTypeFor(false, "my.pfx"), "PRIVATE");
    EXPECT_EQ(CertificateStore::SubTypeFor(true, "peer_PUBLIC.cer"), "CA");

    // Each source file has its own bytes, so each stored copy can be told apart.
    const std::string peer = dir.Write("src/peer_PUBLIC.cer", "peer bytes");
    const std::string mine = dir.Write("src/my.pfx", "key bytes");
    const std::string root = dir.Write("src/root.cer", "root bytes");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    // Both files are picked in one dialog, which the TLS page opens with multi-select.
    Add(tls, {peer, mine});
    EXPECT_EQ(ui->Records().back().file.filter, "SSL Certificate Files (*.cer, *.crl, *.pfx)|*.cer;*.crl;*.pfx||");
    EXPECT_TRUE(ui->Records().back().file.multiSelect);
    // Apply on a page with additions reports Saved; the CA page below is saved through
    // SaveCertificates, which returns true here because there is an addition.
    EXPECT_EQ(tls.Apply(), CertificatePageModel::ApplyResult::Saved);
    CertificatePageModel ca(CertificatePage::Ca, doc);
    Add(ca, {root});
    EXPECT_EQ(ui->Records().back().file.filter, "CA Certificate Files (*.cer, *.crl, *.pfx)|*.cer;*.crl;*.pfx||");
    EXPECT_TRUE(ca.SaveCertificates());
    EXPECT_TRUE(ui->Messages().empty());

    // The sub-type picks the folder: PUBLIC goes to remote, PRIVATE to local and CA to ca, with
    // the bytes unchanged.
    EXPECT_EQ(ReadFileText(Stored("remote", "peer_PUBLIC.cer")), "peer bytes");
    EXPECT_EQ(ReadFileText(Stored("local", "my.pfx")), "key bytes");
    EXPECT_EQ(ReadFileText(Stored("ca", "root.cer")), "root bytes");
    EXPECT_EQ(Sql("SELECT sql FROM sqlite_master WHERE name='Security'"),
              "CREATE TABLE Security (CertificateName VARCHAR(100), Type VARCHAR(50),SubType VARCHAR(50), "
              "IEDName VARCHAR(60))\n");
    // Rows follow the order of saving, the TLS rows before the CA row; the IEDName column stays
    // empty for these pages.
    EXPECT_EQ(Sql("SELECT CertificateName, Type, SubType, IEDName FROM Security"),
              "peer_PUBLIC.cer|SSLCert|PUBLIC|\nmy.pfx|SSLCert|PRIVATE|\nroot.cer|CACert|CA|\n");
    // Builds the path one part at a time, from P down to certstore; every level must be owner-only
    // 0700.
    std::string level = dir / "P";
    for (const char* part : {"", "/usr", "/sisco", "/security", "/certstore"}) {
        level += part;
        EXPECT_EQ(Mode(level), 0700u) << level;
    }
    for (const char* leaf : {"ca", "local", "remote"})
        EXPECT_EQ(Mode(dir / ("P" + kStore + leaf)), 0700u) << leaf;
    for (const std::string& file : {Stored("remote", "peer_PUBLIC.cer"), Stored("local", "my.pfx"),
                                    Stored("ca", "root.cer")})
        EXPECT_EQ(Mode(file), 0600u) << file;
    // The document's flag is raised once certificates have been stored.
    EXPECT_TRUE(doc.m_bCertificates);
}

TEST_F(CertificateTest, ARemovedNameAddedAgainIsReplacedByTheNewFile)
{
    // One existing PRIVATE TLS row, whose file already sits in the local folder with the old
    // bytes.
    Rows("('a.cer', 'SSLCert', 'PRIVATE', '')");
    dir.Write("P" + kStore + "local/a.cer", "old bytes");
    const std::string fresh = dir.Write("new/a.cer", "new bytes");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    ASSERT_EQ(Shown(tls), std::vector<std::string>{"a.cer"});
    // While a.cer is still listed, adding a file of the same name is refused with this message.
    Add(tls, {fresh});
    EXPECT_EQ(ui->LastMessage(), "Certificate with name a.cer already present.");
    // Once the listed entry is deleted, the same file can be added again, and saving replaces the
    // stored bytes.
    Delete(tls, {0});
    Add(tls, {fresh});
    EXPECT_TRUE(tls.SaveCertificates());
    EXPECT_EQ(ReadFileText(Stored("local", "a.cer")), "new bytes");
    // Only one row remains for the name, so the delete and the add together leave no second row.
    EXPECT_EQ(Sql("SELECT CertificateName, SubType FROM Security"), "a.cer|PRIVATE\n");
}

TEST_F(CertificateTest, RemovalsFollowEachPagesRuleForRowsAndFiles)
{
    // Names shared across pages: shared.pfx on TLS and IEC 61850, root.cer on CA and TLS, ied.cer
    // on two IEDs, and keep.cer on IED1 only; the loop writes each file once into its folder.
    Rows("('shared.pfx', 'SSLCert', 'PRIVATE', ''), ('shared.pfx', 'AuthCert', 'PRIVATE', ''), "
         "('root.cer', 'CACert', 'CA', ''), ('root.cer', 'SSLCert', 'CA', ''), "
         "('ied.cer', 'AuthCert', 'PUBLIC', 'IED1'), ('ied.cer', 'SSLCert', 'PUBLIC', 'IED1'), "
         "('ied.cer', 'AuthCert', 'PUBLIC', 'IED2'), ('keep.cer', 'AuthCert', 'PRIVATE', 'IED1')");
    for (const auto& [folder, name] : std::vector<std::pair<std::string, std::string>>{
             {"local", "shared.pfx"}, {"ca", "root.cer"}, {"remote", "ied.cer"}, {"local", "keep.cer"}})
        dir.Write("P" + kStore + folder + "/" + name, name);

    // When-last: the TLS row goes, the file stays while the IEC 61850 row names it.
    CertificatePageModel tls(CertificatePage::Tls, doc);
    // Row 0 of the TLS page is shared.pfx; root.cer's SSLCert row is the second TLS entry.
    Delete(tls, {0});
    EXPECT_FALSE(tls.SaveCertificates());   // removals only: nothing rewritten
    EXPECT_TRUE(FileExists(Stored("local", "shared.pfx")));
    CertificatePageModel auth(CertificatePage::Iec61850, doc);
    // The IEC 61850 page lists only AuthCert rows without an IED name, so the IED rows of ied.cer
    // and keep.cer are absent.
    ASSERT_EQ(Shown(auth), std::vector<std::string>{"shared.pfx"});
    Delete(auth, {0});
    auth.SaveCertificates();
    // The last row naming shared.pfx is gone, so its file is removed at this save.
    EXPECT_FALSE(FileExists(Stored("local", "shared.pfx")));

    // Always: the CA file goes although another row names it.
    CertificatePageModel ca(CertificatePage::Ca, doc);
    Delete(ca, {0});
    ca.SaveCertificates();
    // The SSLCert row of root.cer is still in the final table, yet the CA page removes the file
    // anyway.
    EXPECT_FALSE(FileExists(Stored("ca", "root.cer")));

    // An IED's certificate: every row of that name for that IED, whatever its Type.
    CertificatePageModel ied(CertificatePage::Ied, doc, "IED1");
    // ied.cer has two IED1 rows, one AuthCert and one SSLCert, but it is listed once.
    ASSERT_EQ(Shown(ied), (std::vector<std::string>{"ied.cer", "keep.cer"}));
    Delete(ied, {0});
    ied.SaveCertificates();
    // The file stays because IED2 still has a row naming ied.cer.
    EXPECT_TRUE(FileExists(Stored("remote", "ied.cer")));
    // shared.pfx, root.cer's CACert row and both IED1 rows of ied.cer are gone; the remaining rows
    // keep their order.
    EXPECT_EQ(Sql("SELECT CertificateName, Type, IEDName FROM Security"),
              "root.cer|SSLCert|\nied.cer|AuthCert|IED2\nkeep.cer|AuthCert|IED1\n");
    // Each of the four Delete calls shows one confirmation, and nothing else is reported.
    EXPECT_TRUE(ui->Messages().size() == 4u);   // the four questions
}

TEST_F(CertificateTest, NamesFromTheTableNeverReachOutsideTheStore)
{
    // Table names with parent steps, a Windows path, a bare ".." and a control character; the
    // files written below sit outside the store, where such names could lead.
    Rows("('../../victim', 'SSLCert', 'PRIVATE', ''), ('C:\\certs\\..\\x.pfx', 'AuthCert', 'PRIVATE', ''), "
         "('..', 'AuthCert', 'PUBLIC', ''), ('ctl\x01.cer', 'AuthCert', 'PRIVATE', '')");
    const std::string victim = dir.Write("victim", "outside");
    const std::string x = dir.Write("x.pfx", "outside");
    dir.Write("P/usr/sisco/victim", "outside");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    // The shown name is the last path part of the stored name, so "../../victim" appears as
    // victim.
    EXPECT_EQ(Shown(tls), std::vector<std::string>{"victim"});
    Delete(tls, {0});
    tls.SaveCertificates();
    CertificatePageModel auth(CertificatePage::Iec61850, doc);
    // The backslash path also shows as its last part, while ".." and the control-character name
    // are shown as they are.
    EXPECT_EQ(Shown(auth), (std::vector<std::string>{"x.pfx", "..", "ctl\x01.cer"}));
    Delete(auth, {0, 1, 2});
    auth.SaveCertificates();
    // None of the three outside files lost its bytes, even though every row naming them was
    // deleted.
    EXPECT_EQ(ReadFileText(victim), "outside");
    EXPECT_EQ(ReadFileText(x), "outside");
    EXPECT_EQ(ReadFileText(dir / "P/usr/sisco/victim"), "outside");
    // The rows themselves are still removed from the table.
    EXPECT_EQ(Sql("SELECT count(*) FROM Security"), "0\n");
    // The project file beside the database survives the deletion of "..".
    EXPECT_TRUE(FileExists(dir / "P.prj"));
}

TEST_F(CertificateTest, ReAddingTheStoredFileItselfKeepsItsBytes)
{
    // The source path is the stored file itself in local, which has no row yet.
    const std::string stored = dir.Write("P" + kStore + "local/same.pfx", "stored bytes");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    Add(tls, {stored});
    EXPECT_TRUE(tls.SaveCertificates());
    // Copying a file onto itself keeps its bytes, and the save still adds its row.
    EXPECT_EQ(ReadFileText(stored), "stored bytes");
    EXPECT_EQ(Sql("SELECT CertificateName FROM Security"), "same.pfx\n");
}

TEST_F(CertificateTest, ACopyThatCannotBeMadeIsReportedAndLeavesTheTable)
{
    // The table starts with one row, and its dump hash is kept to show that a failed apply changes
    // nothing.
    Rows("('old.cer', 'SSLCert', 'PRIVATE', '')");
    const std::string before = Dump();
    const std::string gone = dir.Write("src/gone.cer", "bytes");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    // The addition and the deletion are both pending; removing the source afterwards makes the
    // copy fail at Apply, not at Add.
    Add(tls, {gone});
    Delete(tls, {0});
    RemoveFile(gone);
    ui->Clear();
    // Apply stops on the failed copy and shows one message ending in the system error text; the
    // deletion of old.cer is not written either.
    EXPECT_EQ(tls.Apply(), CertificatePageModel::ApplyResult::Failed);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The certificate 'gone.cer' could not be copied into the "
                                                       "project's certificate store: No such file or directory"});
    EXPECT_EQ(Dump(), before);

    // The store's folder blocked by a plain file of that name.
    DeleteFolderTree(dir / "P/usr");
    // A plain file named certstore stands where the store folder must be created, so the copy
    // cannot be made.
    dir.Write("P/usr/sisco/security/certstore", "a plain file");
    const std::string peer = dir.Write("src/peer.cer", "bytes");
    CertificatePageModel auth(CertificatePage::Iec61850, doc);
    Add(auth, {peer});
    ui->Clear();
    EXPECT_FALSE(auth.SaveCertificates());
    ASSERT_EQ(ui->Messages().size(), 1u);
    // rfind with start 0 checks that the message begins with this text; the reason after it
    // depends on the system.
    EXPECT_EQ(ui->LastMessage().rfind("The certificate 'peer.cer' could not be copied", 0), 0u) << ui->LastMessage();
    // The table still matches the first dump, so neither failed save wrote a row.
    EXPECT_EQ(Dump(), before);
}

TEST_F(CertificateTest, LimitsAndDuplicatesOfEachPage)
{
    struct Case {
        CertificatePage page;
        int limit;
        std::string message;
    };
    // Room per page: 8 for CA, 2 for TLS, and 24 for both IEC 61850 and an IED; the IED1 name is
    // passed to every page.
    for (const Case& c : std::vector<Case>{{CertificatePage::Ca, 8, "Max CA Certificate limit is reached."},
                                           {CertificatePage::Tls, 2, "Max SSL Certificate limit is reached."},
                                           {CertificatePage::Iec61850, 24, "Max Auth Certificate limit is reached."},
                                           {CertificatePage::Ied, 24, "Max Auth Certificate limit is reached."}}) {
        SCOPED_TRACE(c.message);
        ui->Clear();
        CertificatePageModel page(c.page, doc, "IED1");
        std::vector<std::string> files;
        // limit + 1 files, one more than the page holds, each with its own name c0.cer, c1.cer and
        // so on.
        for (int i = 0; i <= c.limit; ++i)
            files.push_back(dir.Write("many/c" + std::to_string(i) + ".cer", "x"));
        Add(page, files);   // one more than the room: none
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(page.Entries().empty());
        // A refused batch adds none of its files and leaves the page unchanged.
        EXPECT_FALSE(page.IsChanged());
        files.pop_back();
        Add(page, files);
        EXPECT_EQ(page.Entries().size(), static_cast<size_t>(c.limit));
        // Three records since the last Clear: the first dialog, the limit message and the second
        // dialog, which took exactly the limit without a message.
        EXPECT_EQ(ui->Records().size(), 3u);
        ui->Clear();
        // A full page shows the limit message before any dialog, so only one record is made.
        page.AddCertificates();   // full: the message, no dialog
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui->Records().size(), 1u);
    }

    CertificatePageModel ca(CertificatePage::Ca, doc);
    // Names compare with case: A.cer differs from a.cer, while the third file repeats a.cer and is
    // refused with the CA page's wording.
    Add(ca, {dir.Write("d/a.cer", "1"), dir.Write("e/A.cer", "2"), dir.Write("f/a.cer", "3")});
    EXPECT_EQ(Shown(ca), (std::vector<std::string>{"a.cer", "A.cer"}));
    EXPECT_EQ(ui->LastMessage(), "CA Certificate with name a.cer already present.");
}

TEST_F(CertificateTest, MovesOfBothVariantsAndTheirButtons)
{
    // Two TLS rows and four IEC 61850 rows, none with an IED name; names without extensions are
    // enough for moving.
    Rows("('t1', 'SSLCert', 'PRIVATE', ''), ('t2', 'SSLCert', 'PRIVATE', ''), "
         "('a1', 'AuthCert', 'PRIVATE', ''), ('a2', 'AuthCert', 'PRIVATE', ''), "
         "('a3', 'AuthCert', 'PRIVATE', ''), ('a4', 'AuthCert', 'PRIVATE', '')");
    CertificatePageModel tls(CertificatePage::Tls, doc);
    std::vector<int> selection{0, 1};
    // The TLS page moves only a single selected row; with two rows selected nothing moves, false
    // is returned and the selection is cleared.
    EXPECT_FALSE(tls.MoveCertificatesDown(selection));   // single-row variant: two rows, nothing
    EXPECT_TRUE(selection.empty());
    selection = {0};
    // Row 0 cannot move up, and the refused move leaves the page unchanged.
    EXPECT_FALSE(tls.MoveCertificatesUp(selection));      // at the edge
    EXPECT_FALSE(tls.IsChanged());
    selection = {0};
    EXPECT_TRUE(tls.MoveCertificatesDown(selection));
    // A completed move also clears the selection.
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(Shown(tls), (std::vector<std::string>{"t2", "t1"}));
    EXPECT_TRUE(tls.IsChanged());
    EXPECT_TRUE(tls.SaveCertificates());
    // The saved table keeps the new order of the TLS rows.
    EXPECT_EQ(Sql("SELECT CertificateName FROM Security WHERE Type = 'SSLCert'"), "t2\nt1\n");

    CertificatePageModel auth(CertificatePage::Iec61850, doc);
    // The order of the selection does not matter: rows 1 and 2 (a2, a3) each move up one, so a1
    // drops to row 2.
    selection = {2, 1};
    EXPECT_TRUE(auth.MoveCertificatesUp(selection));
    EXPECT_EQ(Shown(auth), (std::vector<std::string>{"a2", "a3", "a1", "a4"}));
    selection = {2, 3};
    // Row 3 is the last row, so the whole move is refused and nothing changes.
    EXPECT_FALSE(auth.MoveCertificatesDown(selection));
    selection = {0, 2};
    // Rows 0 and 2 (a2, a1) each move down one: a2 swaps with a3 and a1 with a4, giving a3, a2,
    // a4, a1.
    EXPECT_TRUE(auth.MoveCertificatesDown(selection));
    EXPECT_EQ(Shown(auth), (std::vector<std::string>{"a3", "a2", "a4", "a1"}));

    struct Buttons {
        std::vector<int> selection;
        bool up, down;
    };
    // Up is refused when a selected row is at the top, and Down when one is at the bottom; both
    // need a selection. So {1, 2} allows both and {0, 3} allows neither.
    for (const Buttons& b : std::vector<Buttons>{
             {{}, false, false}, {{0}, false, true}, {{3}, true, false}, {{1, 2}, true, true}, {{0, 3}, false, false}}) {
        const auto states = auth.MoveButtonStates(b.selection);
        EXPECT_EQ(states.up, b.up);
        EXPECT_EQ(states.down, b.down);
    }
    CertificatePageModel ca(CertificatePage::Ca, doc);
    // With no CA rows seeded, row 0 on the CA page offers no Down.
    EXPECT_FALSE(ca.MoveButtonStates({0}).down);
}

TEST_F(CertificateTest, TlsFallbacksAreStoredAtOpeningAndTheEditsAtTheApply)
{
    // The project starts with an empty maxTimePerKey and a certificateTimer of 7.
    doc.m_project.maxTimePerKey.clear();
    doc.m_project.certificateTimer = "7";
    {
        // The block ends the page before the checks, so what follows was written at opening,
        // without any Apply.
        CertificatePageModel tls(CertificatePage::Tls, doc);
        EXPECT_EQ(tls.tls.maxTransactionsPerKey, "5000");
    }
    const CMainDoc::_PROJECT& p = doc.m_project;
    // The 7 is not kept: the document now holds 5000, the value the page shows as
    // maxTransactionsPerKey, and the empty maxTimePerKey became 1800.
    EXPECT_EQ(p.certificateTimer, "5000");
    EXPECT_EQ(p.maxTimePerKey, "1800");
    EXPECT_EQ(p.crlCheckTime, "0");
    EXPECT_EQ(p.rekeyTimeout, "60");

    CertificatePageModel tls(CertificatePage::Tls, doc);
    // An empty value typed on the page stays empty at the apply, unlike the fallback at opening;
    // rekeyTimePerKey is written to the document's rekeyTimeout.
    tls.tls.maxTimePerKey = "";
    tls.tls.rekeyTimePerKey = "90";
    // With no certificate added, moved or deleted, the call returns false, yet the settings are
    // still written to the document.
    EXPECT_FALSE(tls.SaveCertificates());
    EXPECT_EQ(p.maxTimePerKey, "");
    EXPECT_EQ(p.rekeyTimeout, "90");
}

TEST_F(CertificateTest, AnIedPageOfAProjectWithoutLocationOffersSaveAsFirst)
{
    // A separate document that was never saved, so it has no project path; the fixture's document
    // is not used.
    CMainDoc fresh;
    fresh.ResetProject();
    CertificatePageModel ied(CertificatePage::Ied, fresh, "IED1");
    EXPECT_TRUE(ied.Entries().empty());
    Add(ied, {dir.Write("src/i.cer", "x")});
    // Saving needs a location, so the page offers Save As first; the queued cancel answers that
    // dialog.
    ui->QueueFileCancel();
    EXPECT_FALSE(ied.SaveCertificates());
    EXPECT_EQ(ui->Records().back().kind, ScriptedUiServices::Record::File);
    EXPECT_TRUE(fresh.GetProjectPath().empty());
    // The cancelled save creates no database under the default project name and marks no
    // certificates.
    EXPECT_FALSE(FileExists(dir / "Project 1.db"));
    EXPECT_FALSE(fresh.m_bCertificates);

    ui->QueueFile(dir / "Fresh.prj");
    // With a location chosen, the same call saves the project and then stores the certificate in
    // Fresh's store.
    EXPECT_TRUE(ied.SaveCertificates());
    EXPECT_TRUE(fresh.m_bCertificates);
    EXPECT_EQ(ReadFileText(dir / "Fresh/usr/sisco/security/certstore/local/i.cer"), "x");

    // A second OK of the IED dialog applies the page again to the same end.
    EXPECT_TRUE(ied.SaveCertificates());
    std::string rows;
    RunTool({"sqlite3", dir / "Fresh.db", "SELECT CertificateName, Type, SubType, IEDName FROM Security"}, &rows);
    // The repeated save adds no second row: the table holds one AuthCert row for IED1.
    EXPECT_EQ(rows, "i.cer|AuthCert|PRIVATE|IED1\n");
    EXPECT_EQ(ReadFileText(dir / "Fresh/usr/sisco/security/certstore/local/i.cer"), "x");
}

TEST_F(CertificateTest, EachPageListsItsOwnRowsInTableOrder)
{
    // One row for each page, plus a row with a NULL IEDName, which the IEC 61850 page treats like
    // an empty one.
    Rows("('ca1.cer', 'CACert', 'CA', ''), ('t1.pfx', 'SSLCert', 'PRIVATE', ''), "
         "('t2_public.cer', 'SSLCert', 'PUBLIC', ''), ('mod.cer', 'AuthCert', 'PRIVATE', ''), "
         "('relay.cer', 'AuthCert', 'PUBLIC', 'IED1'), ('nul.cer', 'AuthCert', 'PRIVATE', NULL)");
    EXPECT_EQ(Shown(CertificatePageModel(CertificatePage::Ca, doc)), std::vector<std::string>{"ca1.cer"});
    EXPECT_EQ(Shown(CertificatePageModel(CertificatePage::Tls, doc)),
              (std::vector<std::string>{"t1.pfx", "t2_public.cer"}));
    EXPECT_EQ(Shown(CertificatePageModel(CertificatePage::Iec61850, doc)),
              (std::vector<std::string>{"mod.cer", "nul.cer"}));
    EXPECT_EQ(Shown(CertificatePageModel(CertificatePage::Ied, doc, "IED1")), std::vector<std::string>{"relay.cer"});
    // An IED with no rows gets an empty page.
    EXPECT_TRUE(CertificatePageModel(CertificatePage::Ied, doc, "IED2").Entries().empty());

    // Nothing added, moved or deleted: the applies change nothing.
    const std::string before = Dump();
    for (CertificatePage page : {CertificatePage::Ca, CertificatePage::Tls, CertificatePage::Iec61850})
        EXPECT_FALSE(CertificatePageModel(page, doc).SaveCertificates());
    EXPECT_EQ(Dump(), before);
    // Nothing was stored, so the store folders were never created.
    EXPECT_FALSE(PathExists(dir / "P/usr"));
}

TEST_F(CertificateTest, AFailedRewriteRollsBackAndKeepsTheFilesOfRemovedEntries)
{
    Rows("('gone.cer', 'SSLCert', 'PRIVATE', '')");
    // The trigger aborts every insert, so any rewrite that inserts a row fails.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON Security BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    dir.Write("P" + kStore + "local/gone.cer", "stored");
    const std::string before = Dump();
    CertificatePageModel tls(CertificatePage::Tls, doc);
    // Both a removal and an addition are pending when Apply runs.
    Delete(tls, {0});
    Add(tls, {dir.Write("src/new.cer", "new")});
    ui->Clear();
    EXPECT_EQ(tls.Apply(), CertificatePageModel::ApplyResult::Failed);
    ASSERT_EQ(ui->Messages().size(), 1u);
    // The message carries the error text raised by the trigger.
    EXPECT_NE(ui->LastMessage().find("refused"), std::string::npos) << ui->LastMessage();
    // The removal is rolled back together with the failed insert.
    EXPECT_EQ(Dump(), before);
    // The test expects the stored file of the removed entry to be kept when the rewrite fails.
    EXPECT_EQ(ReadFileText(Stored("local", "gone.cer")), "stored");
    // The flag stays down after a failed apply.
    EXPECT_FALSE(doc.m_bCertificates);
}
