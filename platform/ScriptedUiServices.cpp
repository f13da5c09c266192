/*
 * A UiServices for tests. Every box and dialog call is appended to records_ in call order, and
 * each answer is taken from the queue for that kind of call. A queued std::nullopt stands for a
 * cancelled dialog. Messages, LastMessage and Showed look only at message-box records. Clear
 * empties the records and all queues but leaves the wait-cursor counters and the progress flag
 * alone.
 */
#include "ScriptedUiServices.h"

#include <algorithm>

std::vector<std::string> ScriptedUiServices::Messages() const
{
    std::vector<std::string> result;
    for (const auto& r : records_)
        if (r.kind == Record::Message)
            result.push_back(r.text);
    return result;
}

std::string ScriptedUiServices::LastMessage() const
{
    auto messages = Messages();
    // Returns an empty string when no box has been shown.
    return messages.empty() ? std::string() : messages.back();
}

bool ScriptedUiServices::Showed(const std::string& text) const
{
    auto messages = Messages();
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

void ScriptedUiServices::Clear()
{
    records_.clear();
    answers_.clear();
    files_.clear();
    folders_.clear();
    texts_.clear();
}

MsgAnswer ScriptedUiServices::MessageBox(const std::string& text, const std::string& caption,
                                         MsgButtons buttons, MsgIcon icon)
{
    Record r;
    r.kind = Record::Message;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.icon = icon;
    records_.push_back(r);
    // A queued answer is returned whatever buttons the box has, so a test can script an answer the
    // box does not offer.
    if (!answers_.empty()) {
        MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Example: YesNo gives Yes, RetryCancel gives Cancel, and Ok or OkCancel give Ok. The silent
    // default answers these questions the other way.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Ok;
    }
}

bool ScriptedUiServices::FileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen)
{
    Record r;
    r.kind = Record::File;
    r.text = request.title;
    // The dialog is recorded before it is answered, so cancelled dialogs appear in Records too.
    r.file = request;
    records_.push_back(r);
    // A queued cancel is used up, while an empty queue cancels without consuming anything. On
    // cancel, chosen is left untouched.
    if (files_.empty() || !files_.front()) {
        if (!files_.empty())
            files_.pop_front();
        return false;
    }
    chosen = *files_.front();
    files_.pop_front();
    return true;
}

// Only the title is recorded; the initial folder is dropped.
bool ScriptedUiServices::PickFolder(const std::string& title, const std::string&, std::string& chosen)
{
    Record r;
    r.kind = Record::Folder;
    r.text = title;
    records_.push_back(r);
    if (folders_.empty() || !folders_.front()) {
        if (!folders_.empty())
            folders_.pop_front();
        return false;
    }
    chosen = *folders_.front();
    folders_.pop_front();
    return true;
}

bool ScriptedUiServices::AskText(const std::string& prompt, const std::string& caption, std::string& text)
{
    Record r;
    r.kind = Record::Text;
    r.text = prompt;
    r.caption = caption;
    records_.push_back(r);
    // This follows the same cancel rules as FileDialog; on cancel, text keeps its old value.
    if (texts_.empty() || !texts_.front()) {
        if (!texts_.empty())
            texts_.pop_front();
        return false;
    }
    text = *texts_.front();
    texts_.pop_front();
    return true;
}
