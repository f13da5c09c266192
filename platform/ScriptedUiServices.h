#pragma once
// UiServices for tests: answers from queues and records every box and dialog it was asked for.
#include "UiServices.h"

#include <deque>
#include <optional>

class ScriptedUiServices : public UiServices {
public:
    struct Record {
        enum Kind { Message, File, Folder, Text } kind = Message;
        std::string text;      // box text, dialog title or prompt
        std::string caption;
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        FileDialogRequest file; // for File records
    };

    // Answers are taken in order; when a queue is empty, boxes answer the default button
    // (Ok, Yes, Cancel for Retry/Cancel) and dialogs are cancelled.
    void QueueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    void QueueFiles(std::vector<std::string> paths) { files_.push_back(std::move(paths)); }
    void QueueFile(const std::string& path) { files_.push_back(std::vector<std::string>{path}); }
    void QueueFileCancel() { files_.push_back(std::nullopt); }
    void QueueFolder(const std::string& path) { folders_.push_back(path); }
    void QueueFolderCancel() { folders_.push_back(std::nullopt); }
    void QueueText(const std::string& text) { texts_.push_back(text); }
    void QueueTextCancel() { texts_.push_back(std::nullopt); }

    const std::vector<Record>& Records() const { return records_; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const;
    std::string LastMessage() const;
    bool Showed(const std::string& text) const;
    void Clear();

    int WaitCursorDepth() const { return waitDepth_; }
    int WaitCursorCount() const { return waitCount_; }
    bool ProgressShown() const { return progressShown_; }

    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    bool FileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen) override;
    bool PickFolder(const std::string& title, const std::string& initialFolder,
                    std::string& chosen) override;
    bool AskText(const std::string& prompt, const std::string& caption, std::string& text) override;
    void BeginWaitCursor() override { ++waitDepth_; ++waitCount_; }
    void EndWaitCursor() override { --waitDepth_; }
    void ShowProgress(const std::string&, int, int) override { progressShown_ = true; }
    void EndProgress() override { progressShown_ = false; }

private:
    std::deque<MsgAnswer> answers_;
    std::deque<std::optional<std::vector<std::string>>> files_;
    std::deque<std::optional<std::string>> folders_;
    std::deque<std::optional<std::string>> texts_;
    std::vector<Record> records_;
    int waitDepth_ = 0;
    int waitCount_ = 0;
    bool progressShown_ = false;
};
