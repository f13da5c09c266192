/*
 * Holds the process-wide UiServices behind Ui(), starting with a silent implementation that needs
 * no user. SetUiServices swaps the services, and the program title set here becomes the caption of
 * boxes shown through ShowMessage. Format builds a std::string from printf-style arguments in two
 * passes: one to measure, one to write.
 */
#include "UiServices.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

class SilentUiServices : public UiServices {
public:
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgButtons buttons, MsgIcon) override
    {
        // Nobody can agree: a question is declined.
        switch (buttons) {
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Ok;
        }
    }
    // Dialogs report cancel and leave their output arguments untouched.
    bool FileDialog(const FileDialogRequest&, std::vector<std::string>&) override { return false; }
    bool PickFolder(const std::string&, const std::string&, std::string&) override { return false; }
    bool AskText(const std::string&, const std::string&, std::string&) override { return false; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ShowProgress(const std::string&, int, int) override {}
    void EndProgress() override {}
};

std::shared_ptr<UiServices>& Current()
{
    static std::shared_ptr<UiServices> current = std::make_shared<SilentUiServices>();
    return current;
}

std::string& Title()
{
    static std::string title;
    return title;
}

} // namespace

UiServices& Ui()
{
    return *Current();
}

std::shared_ptr<UiServices> SetUiServices(std::shared_ptr<UiServices> services)
{
    // The old services are returned and stay alive while the caller holds them. A null argument
    // reinstalls a new silent instance.
    auto previous = Current();
    Current() = services ? std::move(services) : std::make_shared<SilentUiServices>();
    return previous;
}

const std::string& ProgramTitle()
{
    return Title();
}

void SetProgramTitle(const std::string& title)
{
    Title() = title;
}

MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons, MsgIcon icon)
{
    // The caption is empty until SetProgramTitle has been called.
    return Ui().MessageBox(text, ProgramTitle(), buttons, icon);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up a va_list, so it works on a copy and args stays usable for the
    // real write.
    va_copy(copy, args);
    // Measures the output without its terminating NUL. Example: "%02d" with 7 gives 2, so the
    // buffer of 3 holds "07" plus the NUL, and the final resize drops the NUL.
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    // A size of 0 (empty output) or a negative one (formatting error) leaves the result empty.
    if (size > 0) {
        result.resize(static_cast<size_t>(size) + 1);
        std::vsnprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<size_t>(size));
    }
    va_end(args);
    return result;
}
