#pragma once
// The project database (an SQLite file beside the project file), opened for one operation and
// closed again when the object goes. Every value reaches a statement as a bound parameter.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class ProjectDatabase {
public:
    // Read and Write never create a missing file; only Create does.
    enum class OpenMode { Read, Write, Create };
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;

    // One result row of Query; columns by index or by name (case-insensitive).
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
        int ColumnCount() const;
        // The column's name as the statement gives it; "" for no such column.
        std::string Name(int column) const;
        // -1 when the row has no such column.
        int ColumnIndex(const std::string& name) const;
        // NULL and a missing column read as "" and 0.
        std::string Text(int column) const;
        std::string Text(const std::string& name) const { return Text(ColumnIndex(name)); }
        int64_t Int(int column) const;
        int64_t Int(const std::string& name) const { return Int(ColumnIndex(name)); }
        bool IsNull(int column) const;
        // The stored value: NULL, an integer, or text (other types as their text).
        ProjectDatabase::Value Get(int column) const;
        // Calls each(name, text) for every column, NULL as "".
        template <typename Each>
        void ForEachColumn(Each each) const
        {
            for (int column = 0, count = ColumnCount(); column < count; ++column)
                each(Name(column), Text(column));
        }

    private:
        sqlite3_stmt* statement_;
    };

    // The database of a project: the project path with its extension replaced by ".db"; "" for
    // a project without a path (which has no database).
    static std::string PathForProject(const std::string& projectPath);

    ProjectDatabase() = default;
    ProjectDatabase(const std::string& path, OpenMode mode) { Open(path, mode); }
    ~ProjectDatabase();
    ProjectDatabase(const ProjectDatabase&) = delete;
    ProjectDatabase& operator=(const ProjectDatabase&) = delete;

    // Closes any open connection first. False (with LastError set) when the file cannot be opened.
    bool Open(const std::string& path, OpenMode mode);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }
    const std::string& LastError() const { return lastError_; }

    // Runs one statement with its parameters bound in order (?1, ?2, ...).
    bool Execute(const std::string& sql, std::initializer_list<Value> parameters = {});
    bool Execute(const std::string& sql, const std::vector<Value>& parameters);
    // Runs one query and calls onRow for each result row; false when the statement failed.
    bool Query(const std::string& sql, const std::vector<Value>& parameters,
               const std::function<void(const Row&)>& onRow);
    // Rows changed by the last Execute.
    int Changes() const;

    bool TableExists(const std::string& table);

    // Runs work inside BEGIN ... COMMIT. When the work returns false, throws, or the commit
    // fails, everything is rolled back and the user is told what failed; the result is false.
    bool RunTransaction(const std::string& what, const std::function<bool()>& work);

    // Copies the whole open database into the file at destination (created, or its database
    // replaced) with SQLite's backup API, which copies a database in use consistently.
    bool BackupTo(const std::string& destination);

    // Creates the mapping tables "TAGs" (with the index "idx_IEDNames"), "REPORTS", "GOOSE" and
    // "LDNAME". Returns the 1-based numbers of the five statements that failed (as a rule
    // because the table or index is there already), in order.
    std::vector<int> CreateMappingTables();
    // Runs each statement; the 1-based numbers of those that failed, in order.
    std::vector<int> ExecuteNumbered(std::span<const char* const> statements);

private:
    bool Run(const std::string& sql, const std::vector<Value>& parameters,
             const std::function<void(const Row&)>* onRow);
    void SetError(const std::string& what);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string lastError_;
};
