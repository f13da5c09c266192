/*
 * Wraps the SQLite C API for the project database. Open and Close own the connection; Run is the
 * single path for every statement: prepare, check the parameter count, bind each Value by
 * position, and step through the rows, handing each to an optional callback as a Row over the live
 * statement. Execute and Query forward to Run, and TableExists, RunTransaction, BackupTo and
 * ExecuteNumbered build on them. Failures return false and leave "stage: message" in lastError_;
 * only RunTransaction shows them.
 */
#include "ProjectDatabase.h"

#include "FileHelpers.h"
#include "UiServices.h"

#include <sqlite3.h>
#include <strings.h>

#include <exception>
#include <memory>

namespace {

// Lets a unique_ptr finalize the statement on every return from Run.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Each table carries the groupName column that MappingTables::RenameGroup updates.
const char* const kMappingTables[] = {
    "CREATE TABLE TAGs (groupName VARCHAR(20), isInGroup INTEGER, MMSPath VARCHAR(60), "
    "tagName VARCHAR(60), IEDName VARCHAR(60), dataType VARCHAR(60), DOType VARCHAR(60), "
    "FC VARCHAR(10), ctrlModel VARCHAR(5), connNum INTEGER, isParent INTEGER, isCmdTag INTEGER, "
    "nonIndexReportName VARCHAR(50))",
    "CREATE INDEX idx_IEDNames ON TAGs (IEDName)",
    "CREATE TABLE REPORTS (groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), "
    "tagName VARCHAR(60), dotype VARCHAR(60), datatype VARCHAR(60), domname VARCHAR(20), "
    "datapath VARCHAR(30), rptname VARCHAR(20), rptid VARCHAR(20), enable INTEGER, intpd INTEGER, "
    "confrev VARCHAR(10), buffered INTEGER, bufferedReport INTEGER, trgopdchg INTEGER, "
    "trgopqchg INTEGER, trgopdupd INTEGER, trgopintpd INTEGER, trgopgi INTEGER, "
    "dynattribute VARCHAR(120), nonIndexReportName VARCHAR(50))",
    "CREATE TABLE GOOSE (groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), "
    "tagName VARCHAR(60), dotype VARCHAR(60), datatype VARCHAR(60), datasetref VARCHAR(60), "
    "rptid VARCHAR(20), gcref VARCHAR(60), appid VARCHAR(30), mcmacadd VARCHAR(30), "
    "confrev VARCHAR(10), enable VARCHAR(10), gooseFullName VARCHAR(50))",
    "CREATE TABLE LDNAME (groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), "
    "ldInst VARCHAR(200), ldName VARCHAR(200))",
};

}  // namespace

// A Row reads the statement that Run is stepping, so it is usable only inside the onRow callback.
int ProjectDatabase::Row::ColumnCount() const
{
    return sqlite3_column_count(statement_);
}

std::string ProjectDatabase::Row::Name(int column) const
{
    // An out-of-range column gives an empty name instead of reaching SQLite.
    if (column < 0 || column >= ColumnCount())
        return "";
    const char* name = sqlite3_column_name(statement_, column);
    return name ? name : "";
}

// Compares names ignoring letter case and returns the first match, or -1.
int ProjectDatabase::Row::ColumnIndex(const std::string& name) const
{
    const int count = ColumnCount();
    for (int column = 0; column < count; ++column) {
        const char* columnName = sqlite3_column_name(statement_, column);
        if (columnName && strcasecmp(columnName, name.c_str()) == 0)
            return column;
    }
    return -1;
}

std::string ProjectDatabase::Row::Text(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return std::string();
    // Text is fetched before its byte count, and the length comes from the count, so embedded zero
    // bytes are kept; NULL gives "".
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (!text)
        return std::string();
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

int64_t ProjectDatabase::Row::Int(int column) const
{
    // Out of range gives 0, as does NULL through SQLite.
    if (column < 0 || column >= ColumnCount())
        return 0;
    return sqlite3_column_int64(statement_, column);
}

bool ProjectDatabase::Row::IsNull(int column) const
{
    // A column out of range counts as NULL.
    return column < 0 || column >= ColumnCount() || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

ProjectDatabase::Value ProjectDatabase::Row::Get(int column) const
{
    if (IsNull(column))
        return nullptr;
    // Integers come back as int64; every other stored type, REAL and BLOB included, comes back as
    // text.
    if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER)
        return Int(column);
    return Text(column);
}

// "/a/P.prj" gives "/a/P.db"; no project path gives no database path.
std::string ProjectDatabase::PathForProject(const std::string& projectPath)
{
    if (projectPath.empty())
        return std::string();
    return ReplaceExtension(projectPath, ".db");
}

ProjectDatabase::~ProjectDatabase()
{
    Close();
}

bool ProjectDatabase::Open(const std::string& path, OpenMode mode)
{
    // Any previous connection is closed first; path_ is kept even on failure for RunTransaction's
    // message.
    Close();
    lastError_.clear();
    path_ = path;
    if (path.empty()) {
        lastError_ = "no database path";
        return false;
    }
    // FULLMUTEX puts the connection in serialized mode.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::Read: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::Write: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    // A relative name that SQLite would take as a URI or as ":memory:" is made a plain file name.
    const std::string fileName = path.starts_with("file:") || path.starts_with(":") ? "./" + path : path;
    if (sqlite3_open_v2(fileName.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The error is read before Close, since SQLite may hand back a connection even when
        // opening fails.
        SetError("open");
        Close();
        return false;
    }
    // A locked database is retried for up to 2000 ms before SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

void ProjectDatabase::Close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void ProjectDatabase::SetError(const std::string& what)
{
    // Without a connection there is no SQLite message to read.
    lastError_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool ProjectDatabase::Run(const std::string& sql, const std::vector<Value>& parameters,
                          const std::function<void(const Row&)>* onRow)
{
    if (!db_) {
        lastError_ = "database not open";
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // Only the first statement in sql is prepared; the tail is not run.
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
        SetError("prepare");
        return false;
    }
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
    // SQL holding only whitespace or comments prepares to a null statement.
    if (!statement) {
        lastError_ = "empty statement";
        return false;
    }
    // The count is SQLite's highest parameter index, so "?1 ... ?2" needs exactly two values.
    if (sqlite3_bind_parameter_count(raw) != static_cast<int>(parameters.size())) {
        lastError_ = "parameter count does not match the statement";
        return false;
    }
    int index = 1;
    for (const Value& value : parameters) {
        int rc = SQLITE_OK;
        // SQLITE_TRANSIENT has SQLite copy the text, so it need not outlive the bind.
        if (const auto* text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(raw, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else if (const auto* number = std::get_if<int64_t>(&value))
            rc = sqlite3_bind_int64(raw, index, *number);
        else
            rc = sqlite3_bind_null(raw, index);
        if (rc != SQLITE_OK) {
            SetError("bind");
            return false;
        }
        ++index;
    }
    // Execute passes no callback, so its rows are stepped and dropped.
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            SetError("step");
            return false;
        }
        if (onRow)
            (*onRow)(Row(raw));
    }
}

bool ProjectDatabase::Execute(const std::string& sql, std::initializer_list<Value> parameters)
{
    return Run(sql, std::vector<Value>(parameters), nullptr);
}

bool ProjectDatabase::Execute(const std::string& sql, const std::vector<Value>& parameters)
{
    return Run(sql, parameters, nullptr);
}

bool ProjectDatabase::Query(const std::string& sql, const std::vector<Value>& parameters,
                            const std::function<void(const Row&)>& onRow)
{
    return Run(sql, parameters, &onRow);
}

int ProjectDatabase::Changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

bool ProjectDatabase::TableExists(const std::string& table)
{
    bool found = false;
    Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
          {table}, [&](const Row&) { found = true; });
    return found;
}

bool ProjectDatabase::RunTransaction(const std::string& what, const std::function<bool()>& work)
{
    // If BEGIN fails, work is never run and the message below is shown.
    bool done = Execute("BEGIN TRANSACTION");
    if (done) {
        try {
            // COMMIT only runs when work returns true; a std::exception thrown by work is turned
            // into a failure.
            done = work() && Execute("COMMIT TRANSACTION");
        } catch (const std::exception& error) {
            lastError_ = error.what();
            done = false;
        }
        if (!done) {
            // The error is saved because ROLLBACK's Execute would overwrite it; autocommit 0 means
            // SQLite has not already ended the transaction.
            const std::string error = lastError_;
            if (sqlite3_get_autocommit(db_) == 0)
                Execute("ROLLBACK TRANSACTION");
            lastError_ = error;
        }
    }
    if (!done)
        ShowMessage(Format("Error: %s failed, the project database '%s' was left unchanged (%s).",
                           what.c_str(), GetFileNameFromPath(path_).c_str(), lastError_.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
    return done;
}

bool ProjectDatabase::BackupTo(const std::string& destination)
{
    if (!db_) {
        lastError_ = "database not open";
        return false;
    }
    // The target is created if needed and closed by its destructor on return.
    ProjectDatabase target;
    if (!target.Open(destination, OpenMode::Create)) {
        lastError_ = target.LastError();
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (!backup) {
        lastError_ = "backup: " + std::string(sqlite3_errmsg(target.db_));
        return false;
    }
    // -1 copies every page in one step; finish is always called to release the backup.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        lastError_ = "backup: " + std::string(sqlite3_errstr(stepped));
        return false;
    }
    return true;
}

// Runs every statement even after failures and returns the 1-based positions of those that failed,
// e.g. {2, 4}.
std::vector<int> ProjectDatabase::ExecuteNumbered(std::span<const char* const> statements)
{
    std::vector<int> failed;
    int number = 1;
    for (const char* statement : statements) {
        if (!Execute(statement))
            failed.push_back(number);
        ++number;
    }
    return failed;
}

std::vector<int> ProjectDatabase::CreateMappingTables()
{
    // Positions 1 to 5 are TAGs, its index, REPORTS, GOOSE and LDNAME.
    return ExecuteNumbered(kMappingTables);
}
