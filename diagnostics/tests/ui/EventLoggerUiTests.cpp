/*
 * Exercises the main window's event logger page against a module simulator: the list's columns and
 * buttons, fetching the event cache on connect, on refresh and on returning to the page, sorting
 * by header click, saving to CSV, and emptying the list on disconnect. The fixture builds the
 * window in SetUp and reaches controls by id, sending button and column-click events straight to
 * their handlers. Message boxes and the save-file chooser are answered by the scripted UI.
 * Requests counts how often the simulator received a given request text, which is how the tests
 * tell when the page asked the module.
 */
#include "CEventLoggerTab.h"
#include "CSettings.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <chrono>
#include <cstdio>

namespace {

using Sim = ModuleSimulator;
using Texts = std::vector<std::string>;

class EventLoggerPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error();
        sim.SetConfiguration(ModuleSimulator::TagConfiguration());
        SetModulePort(sim.Port());
        GetSettings().SetTimeOut(5);
        // Written before the window is created, so the window reads it from the start.
        profile->WriteInt("ConnWarning", "Disabled", 1);
        window = new GaugewickDlg;
        window->Show();
        page = window->EventLoggerPage();
        list = page->List();
    }
    void TearDown() override
    {
        // Unlike the other fixtures, TearDown does not check for null, since SetUp always creates
        // the window and no test here destroys it.
        window->OnDisconnect();
        window->Destroy();
        wxTheApp->ProcessIdle();
        SetModulePort(8000);
    }
    void Connect()
    {
        ModalDriver driver;
        // Queued before OnConnect, which opens the address dialog modally; control 1007 receives
        // the simulator's address.
        driver.Then("Enter IP Address", [&](wxDialog& d) {
            ModalDriver::Type(d, 1007, sim.Address());
            ModalDriver::Press(d, wxID_OK);
        });
        window->OnConnect();
        ASSERT_TRUE(driver.Done());
    }
    // Counts exact matches only; each equal text adds 1 because the bool converts to 0 or 1.
    int Requests(const std::string& text) const
    {
        int n = 0;
        for (const std::string& request : sim.RequestTexts())
            n += request == text;
        return n;
    }
    // A column of the list as shown, top to bottom.
    Texts Shown(int column) const
    {
        Texts out;
        for (long i = 0; i < list->GetItemCount(); ++i)
            out.push_back(list->GetItemText(i, column).utf8_string());
        return out;
    }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        // Handlers that look at the event object receive the button itself.
        click.SetEventObject(page->FindWindow(id));
        page->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }
    void ClickHeader(int column)
    {
        // A column-click event with m_col set, sent to the list's handler the way a header click
        // would arrive.
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.m_col = column;
        list->GetEventHandler()->ProcessEvent(event);
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    Sim sim{UniqueLoopbackAddress()};
    GaugewickDlg* window = nullptr;
    CEventLoggerTab* page = nullptr;
    wxListCtrl* list = nullptr;
};

TEST_F(EventLoggerPageTest, PageHoldsTheListAndButtons)
{
    EXPECT_EQ(window->Pages()->GetPageText(2), "Event Logger");
    EXPECT_EQ(window->Pages()->GetPage(2), page);
    EXPECT_EQ(list->GetId(), 1003);
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_HRULES) && list->HasFlag(wxLC_VRULES));
    // Expected header, minimum width and alignment for each column, in column order.
    struct Column {
        const char* header;
        int width;
        wxListColumnFormat align;
    } columns[] = {{"ResourceID", 80, wxLIST_FORMAT_LEFT}, {"Date and Time", 150, wxLIST_FORMAT_LEFT},
                   {"Driver", 80, wxLIST_FORMAT_CENTRE}, {"EventLevel", 70, wxLIST_FORMAT_LEFT},
                   {"Message", 600, wxLIST_FORMAT_LEFT}};
    ASSERT_EQ(list->GetColumnCount(), 5);
    for (int i = 0; i < 5; ++i) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        ASSERT_TRUE(list->GetColumn(i, item));
        EXPECT_EQ(item.GetText(), columns[i].header);
        // The width grows with the font, and the header fits.
        EXPECT_GE(list->GetColumnWidth(i), columns[i].width) << columns[i].header;
        EXPECT_GT(list->GetColumnWidth(i), list->GetTextExtent(columns[i].header).GetWidth()) << columns[i].header;
        EXPECT_EQ(item.GetAlign(), columns[i].align) << columns[i].header;
    }
    auto* refresh = dynamic_cast<wxButton*>(page->FindWindow(1019));
    auto* log = dynamic_cast<wxButton*>(page->FindWindow(1016));
    ASSERT_TRUE(refresh && log);
    EXPECT_EQ(refresh->GetLabel(), "Refresh");
    EXPECT_EQ(log->GetLabel(), "Log");

    // Not connected: both buttons explain themselves and nothing is sent.
    Click(1019);
    // 1019 is Refresh and 1016 is Log, as the labels checked above show.
    Click(1016);
    EXPECT_EQ(ui->Messages(), (Texts{"Event Logs can not be refreshed. Please Connect to Module first.",
                                     "No Logs to save. Please Connect to Module first."}));
    EXPECT_TRUE(sim.RequestTexts().empty());
}

TEST_F(EventLoggerPageTest, ConnectWithThePageShownThenSortSaveAndDisconnect)
{
    TempDir dir;
    sim.SetEvents({{"12/14/2026 08:00:01", "INFO", "SNTP", "10", "1", "first"},
                   {"12/14/2026 08:00:02", "ERROR", "MCP", "9", "2", "second"},
                   {"12/14/2026 08:00:03", "INFO", "IEC61850Z", "100", "3", "third, with a comma"}});
    window->Pages()->SetSelection(2);
    EXPECT_EQ(Requests("trn=geteventlogcache"), 0);   // not connected: only shown
    Connect();
    EXPECT_EQ(Requests("trn=geteventlogcache"), 1);
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    // Rows appear in the order the simulator returns them, which puts the third event first.
    EXPECT_EQ(Shown(4), (Texts{"third, with a comma", "second", "first"}));
    EXPECT_EQ(Shown(0), (Texts{"100", "9", "10"}));
    EXPECT_EQ(Shown(1), (Texts{"12/14/2026 08:00:03", "12/14/2026 08:00:02", "12/14/2026 08:00:01"}));
    EXPECT_EQ(Shown(2), (Texts{"IEC61850Z", "MCP", "SNTP"}));
    EXPECT_EQ(Shown(3), (Texts{"INFO", "ERROR", "INFO"}));

    // Resizing lays the page out without asking the module.
    window->SetSize(wxSize(760, 520));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Requests("trn=geteventlogcache"), 1);

    // Sorting compares text, not numbers, and the first click sorts descending: "9" before "100"
    // before "10".
    ClickHeader(2);
    EXPECT_EQ(Shown(2), (Texts{"SNTP", "MCP", "IEC61850Z"}));
    ClickHeader(0);
    EXPECT_EQ(Shown(0), (Texts{"9", "100", "10"}));
    ShowForAWhile();

    // The scripted chooser hands this path to the Log button.
    ui->QueueFile(dir / "EventLogs.csv");
    Click(1016);
    // The file has a header row, CRLF line ends and quotes around the field that holds a comma;
    // its rows come in the reverse of the order the list showed after the last sort.
    EXPECT_EQ(ReadFileText(dir / "EventLogs.csv"),
              "RESOURCE ID,DATE AND TIME,DRIVER,EVENT LEVEL,MESSAGE\r\n"
              "10,12/14/2026 08:00:01,SNTP,INFO,first\r\n"
              "100,12/14/2026 08:00:03,IEC61850Z,INFO,\"third, with a comma\"\r\n"
              "9,12/14/2026 08:00:02,MCP,ERROR,second\r\n");

    // Refresh asks again and shows the module's order.
    Click(1019);
    EXPECT_EQ(Requests("trn=geteventlogcache"), 2);
    EXPECT_EQ(Shown(4), (Texts{"third, with a comma", "second", "first"}));

    // Switching away and back refreshes once more.
    window->Pages()->SetSelection(1);
    window->Pages()->SetSelection(2);
    EXPECT_EQ(Requests("trn=geteventlogcache"), 3);

    window->OnDisconnect();
    // Disconnecting clears the list, yet a header click shows the rows again, so only the view was
    // emptied.
    EXPECT_EQ(list->GetItemCount(), 0);
    ClickHeader(4);   // the rows stayed
    EXPECT_EQ(Shown(4), (Texts{"third, with a comma", "second", "first"}));
    Click(1016);
    EXPECT_EQ(ui->LastMessage(), "No Logs to save. Please Connect to Module first.");
}

TEST_F(EventLoggerPageTest, TenThousandEventsShowWithoutAStall)
{
    // 10000 generated events; the timings are printed, not asserted.
    sim.SetEvents(Sim::SampleEvents(10000));
    window->Pages()->SetSelection(2);
    auto start = std::chrono::steady_clock::now();
    Connect();
    wxTheApp->ProcessPendingEvents();
    list->Update();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("connect, fetch, read and show 10000 events: %.0f ms\n", ms);
    ASSERT_EQ(list->GetItemCount(), 10000);
    // The last generated event is shown first.
    EXPECT_EQ(Shown(1).front(), Sim::SampleEvents(10000).back().dateTime);

    start = std::chrono::steady_clock::now();
    ClickHeader(4);
    list->Update();
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("sort by message and show 10000 events: %.0f ms\n", ms);
    EXPECT_EQ(list->GetItemCount(), 10000);
}

} // namespace
