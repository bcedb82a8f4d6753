// Configurations and the configuration list: their stream forms, the windows they find or
// make on the desktop, the changed-text rules, the stamps, adding and deleting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "config_fixture.h"
#include "store/list_commands.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/keys.h"
#include "tv/window.h"

namespace store::testing {

using namespace commands;

namespace {

// Calls Store directly, so the result holds only what the object itself writes. In the list's
// bytes each configuration has two more bytes in front, which are missing here.
std::string StoredBytes(const tv::TStreamable& object) {
    tv::TMemoryStream s;
    object.Store(s);
    const auto& data = s.Data();
    return std::string(data.begin(), data.end());
}

// Put and GetAs go together: the object is written so that the stream can create it again by its
// registered type. The stream has to be rewound in between, because writing leaves the position at
// the end.
template <class T>
std::unique_ptr<T> RoundTrip(const tv::TStreamable& object) {
    tv::TMemoryStream s;
    s.Put(&object);
    s.Seek(0);
    std::unique_ptr<T> read = s.GetAs<T>();
    EXPECT_TRUE(s.Ok());
    return read;
}

using ConfigurationTest = ConfigTest;

TEST_F(ConfigurationTest, StreamFormKeepsDateAndTimeInFixedFields) {
    const TConfiguration config("Net", "two\r\nlines", "05/03/2024", "09:04:07");
    const std::string bytes = StoredBytes(config);
    // Each string is a length byte and its characters: the date takes 1 + 10 = 11 bytes, the time
    // 1 + 8 = 9. The literals are split after the length because a hex escape takes in every hex
    // digit that follows, so "\x0A05" would be one character. The explicit sizes keep the count
    // exact.
    EXPECT_EQ(bytes, std::string("\x03Net", 4) +
                         std::string("\x0A"
                                     "05/03/2024",
                                     11) +
                         std::string("\x08"
                                     "09:04:07",
                                     9) +
                         std::string("\x0Atwo\r\nlines", 11));
    // Short stamps still fill their fields.
    EXPECT_EQ(StoredBytes(TConfiguration("", "", "1/1/99", "1:2")).size(), 1u + 11 + 9 + 1);
}

TEST_F(ConfigurationTest, LongestNameAndCommentRoundTripAndLongerOnesAreCut) {
    const std::string name(MaxConfigName, 'N');
    const std::string comment(MaxConfigComment, 'c');
    std::unique_ptr<TConfiguration> read = RoundTrip<TConfiguration>(TConfiguration(name, comment, "d", "t"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, name);
    EXPECT_EQ(read->Comment, comment);
    // A configuration read on its own gets no windows; they are found or made when a whole list is
    // read.
    EXPECT_EQ(read->AutoexecWindow, nullptr);

    // One character over each limit: the constructor cuts, so an object in memory never holds more
    // than its stream form can give back.
    const TConfiguration cut(name + "X", comment + "X", "d", "t");
    EXPECT_EQ(cut.Name, name);
    EXPECT_EQ(cut.Comment, comment);
}

TEST_F(ConfigurationTest, StampsUseTwoDigitsAndTheFullYear) {
    // The day comes before the month in the stamp: month 3 and day 5 give 05/03/1998. The 99 after
    // the seconds neither shows nor rounds the time up.
    TestClock.Set(dos::DateTime{1998, 3, 5, 9, 4, 7, 99, 4});
    EXPECT_EQ(CurrentDate(*Machine), "05/03/1998");
    EXPECT_EQ(CurrentTime(*Machine), "09:04:07");
    TestClock.Set(dos::DateTime{2024, 12, 31, 23, 59, 58, 0, 2});
    EXPECT_EQ(CurrentDate(*Machine), "31/12/2024");
    EXPECT_EQ(CurrentTime(*Machine), "23:59:58");
}

using ConfigWindowsTest = ConfigTest;

TEST_F(ConfigWindowsTest, NewWindowsTakeTheDesktopHalvesHiddenWithTheEditorDefaults) {
    // The defaults are taken when the editors are created, so they are set before Add. Putting
    // them back afterwards keeps them from later tests and leaves the existing editors alone.
    editor::DefAutoIndent = true;
    editor::DefCanUndo = false;
    TConfiguration* config = Add("Network");
    editor::DefAutoIndent = false;
    editor::DefCanUndo = false;
    const tv::TRect desk = tv::DeskTop->GetExtent();
    ASSERT_NE(config->AutoexecWindow, nullptr);
    ASSERT_NE(config->ConfigWindow, nullptr);
    // The upper height is rounded down, so an odd row goes to the lower window: a desktop of 23
    // rows would split into 11 and 12.
    EXPECT_EQ(config->AutoexecWindow->GetBounds(), tv::TRect(0, 0, desk.B.X, desk.B.Y / 2));
    EXPECT_EQ(config->ConfigWindow->GetBounds(), tv::TRect(0, desk.B.Y / 2, desk.B.X, desk.B.Y));
    EXPECT_EQ(config->AutoexecWindow->Title, "\"Network\"(Autoexec)");
    EXPECT_EQ(config->ConfigWindow->Title, "\"Network\"(Config)");
    EXPECT_FALSE(config->AutoexecWindow->GetState(tv::sfVisible));
    EXPECT_TRUE(config->AutoexecWindow->Editor->AutoIndent);
    EXPECT_FALSE(config->AutoexecWindow->Editor->CanUndo);

    // Opening again shows and selects the same windows.
    OpenConfigWindows(Host, *config, false);
    EXPECT_TRUE(config->AutoexecWindow->GetState(tv::sfVisible));
    EXPECT_TRUE(config->ConfigWindow->GetState(tv::sfVisible));
    EXPECT_EQ(tv::DeskTop->Current, config->ConfigWindow);
    EXPECT_EQ(FindWindowByTitle(Host, "\"Network\"(Config)"), config->ConfigWindow);
    // The whole title has to match; the beginning of one finds nothing.
    EXPECT_EQ(FindWindowByTitle(Host, "\"Network\"(Conf"), nullptr);
}

TEST_F(ConfigWindowsTest, WindowsByTitleGiveEachTitleOnceWhatFindWindowByTitleGives) {
    const tv::TRect bounds(0, 0, 40, 10);
    // Enough titles that some share a place in the table.
    std::vector<std::string> titles;
    // Even numbers get one kind of title and odd numbers the other, so all 100 differ.
    for (int i = 0; i < 100; ++i)
        titles.push_back(editor::ConfigWindowTitle("Config " + std::to_string(i), i % 2 == 0));
    for (const std::string& title : titles)
        tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(bounds, title));
    // Two of one title: the one in front is given. Another kind of window and a title
    // longer than compared are found as FindWindowByTitle finds them.
    tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(bounds, "Twice"));
    // The view inserted last stands in front, so this is the one of the two that a search must
    // give.
    tv::TView* front = tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(bounds, "Twice"));
    tv::DeskTop->Insert(std::make_unique<tv::TWindow>(bounds, "Plain", tv::wnNoNumber));
    const std::string longTitle(90, 'L');
    tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(bounds, longTitle));
    titles.insert(titles.end(), {"Twice", "Plain", longTitle, "", "Missing"});

    TWindowsByTitle windows(Host);
    EXPECT_EQ(FindWindowByTitle(Host, "Twice"), front);
    for (const std::string& title : titles) {
        // Take hands a title out once. The second call gives null even for "Twice", where another
        // window of that title still stands behind the first.
        EXPECT_EQ(windows.Take(title), FindWindowByTitle(Host, title)) << title;
        EXPECT_EQ(windows.Take(title), nullptr) << title;
    }
    // Asked again after all the others are taken: a title sharing its place in the table must not
    // bring back one already given.
    for (const std::string& title : titles) EXPECT_EQ(windows.Take(title), nullptr) << title;
}

TEST_F(ConfigWindowsTest, DisposingTheConfigurationTakesItsWindowsOffTheDesktop) {
    TConfiguration* config = Add("Gone");
    const std::size_t withWindows = tv::DeskTop->Subviews().size();
    // Free destroys the configuration as well as removing it from the list, so config must not be
    // used from here on.
    ConfigList->Free(config);
    EXPECT_EQ(tv::DeskTop->Subviews().size(), withWindows - 2);
    EXPECT_EQ(FindWindowByTitle(Host, "\"Gone\"(Autoexec)"), nullptr);
}

using ConfigListTest = ConfigTest;

TEST_F(ConfigListTest, ListRoundTripsTextsAndTheCurrentConfigurationIntoWindowsFoundByTitle) {
    Add("First", "PATH=C:\\DOS\r\n", "FILES=30\r\n");
    TConfiguration* second = Add("Second", "", "DEVICE=X.SYS");
    // The stream holds the current configuration as a position, here 1, and reading turns it back
    // into a pointer into the new list.
    CurrentConfig = second;
    // A window placed by the user keeps its place when the list comes back.
    ConfigList->At(0)->AutoexecWindow->Locate(tv::TRect(5, 2, 60, 12));

    tv::TMemoryStream s;
    s.Put(ConfigList.get());
    EXPECT_FALSE(ConfigList->NeedsSave()) << "storing counts as saving the texts";
    // The windows stay on the desktop, as a desktop file would bring them back.
    for (tv::ccIndex i = 0; i < ConfigList->Count(); ++i) {
        // A configuration that goes takes along the windows it points to. With both pointers
        // cleared, the old list can be destroyed and its windows remain to be found by title.
        TConfiguration* config = ConfigList->At(i);
        config->AutoexecWindow = nullptr;
        config->ConfigWindow = nullptr;
    }
    ConfigList = std::make_unique<TConfigList>();
    EXPECT_EQ(CurrentConfig, nullptr);

    s.Seek(0);
    // Reading the list needs the host to reach the desktop with the windows, so the context is set
    // before GetAs.
    s.Context = &Host;
    std::unique_ptr<TConfigList> read = s.GetAs<TConfigList>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(CurrentConfig, read->At(1));
    EXPECT_EQ(read->At(0)->AutoexecWindow->GetBounds(), tv::TRect(5, 2, 60, 12));
    EXPECT_EQ(TextOf(read->At(0)->AutoexecWindow), "PATH=C:\\DOS\r\n");
    EXPECT_EQ(TextOf(read->At(0)->ConfigWindow), "FILES=30\r\n");
    EXPECT_EQ(TextOf(read->At(1)->ConfigWindow), "DEVICE=X.SYS");
    EXPECT_FALSE(read->NeedsSave());
}

TEST_F(ConfigListTest, EmptyListIsSixHeaderBytesAndMinusOne) {
    // The size is given because the literal contains zero bytes, where a plain string would end.
    // The first two bytes are the count, low byte first, and the last two are the position of the
    // current configuration, -1 for none.
    EXPECT_EQ(StoredBytes(*ConfigList), std::string("\x00\x00\x05\x00\x01\x00\xFF\xFF", 8));
}

TEST_F(ConfigListTest, EachConfigurationIsStoredWithItsTwoTextRecords) {
    Add("Net", "AB", "C");
    CurrentConfig = Add("X");
    // The same header as for an empty list, except that the count is now 2.
    const std::string header("\x02\x00\x05\x00\x01\x00", 6);
    const std::string stamps = std::string(
                                   "\x0A"
                                   "01/02/2024",
                                   11) +
                               std::string(
                                   "\x08"
                                   "03:04:05",
                                   9);
    const std::string net = std::string("\xEC\x03\x03Net", 6) + stamps +
                            std::string(
                                "\x0E"
                                "comment of Net",
                                15);
    // A text record is a two-byte length, the text and three more two-byte values, which equal the
    // length here. "AB" thus takes 2 + 2 + 6 = 10 bytes and "C" takes 9.
    const std::string netTexts = std::string(
                                     "\x02\x00"
                                     "AB"
                                     "\x02\x00\x02\x00\x02\x00",
                                     10) +
                                 std::string(
                                     "\x01\x00"
                                     "C"
                                     "\x01\x00\x01\x00\x01\x00",
                                     9);
    const std::string x = std::string("\xEC\x03\x01X", 4) + stamps +
                          std::string(
                              "\x0C"
                              "comment of X",
                              13);
    // Two empty texts, each a zero length and three zero values: 2 * (2 + 6) = 16 bytes.
    const std::string xTexts(16, '\0');
    // "X" was added second and is current, so its position is 1, counted from zero.
    const std::string current("\x01\x00", 2);
    EXPECT_EQ(StoredBytes(*ConfigList), header + net + netTexts + x + xTexts + current);
}

TEST_F(ConfigListTest, StoredPositionOutsideTheListGivesNoCurrentConfiguration) {
    Add("Only", "a", "b");
    // With one configuration only position 0 is valid; these are the neighbours on both sides and
    // values further out.
    for (int16_t position : {int16_t{-1}, int16_t{1}, int16_t{7}, int16_t{-2}}) {
        std::string bytes = StoredBytes(*ConfigList);
        // The position is the last two bytes, low byte first: 7 becomes 07 00 and -2 becomes FE
        // FF.
        bytes[bytes.size() - 2] = static_cast<char>(position & 0xFF);
        bytes[bytes.size() - 1] = static_cast<char>((position >> 8) & 0xFF);
        tv::TMemoryStream s(bytes.data(), bytes.size());
        s.Context = &Host;
        // The old list goes first, or the new one would find its windows.
        ConfigList.reset();
        // The bytes come from Store, without what Put adds in front, so the list's stream
        // constructor reads them and not GetAs.
        ConfigList = std::make_unique<TConfigList>(s);
        EXPECT_TRUE(s.Ok());
        EXPECT_EQ(ConfigList->Count(), 1);
        EXPECT_EQ(CurrentConfig, nullptr) << position;
    }
}

TEST_F(ConfigListTest, ListWithoutItsWindowsMakesThemHiddenAndOneFoundWindowGetsItsPartner) {
    Add("Pair", "auto", "conf");
    const std::string bytes = StoredBytes(*ConfigList);
    // Only the CONFIG window survives on the desktop.
    TConfiguration* old = ConfigList->At(0);
    editor::TConfigEditWindow* kept = old->ConfigWindow;
    // Only this pointer is cleared, so replacing the list removes the AUTOEXEC window and leaves
    // the CONFIG window on the desktop without an owner.
    old->ConfigWindow = nullptr;
    ConfigList = std::make_unique<TConfigList>();

    tv::TMemoryStream s(bytes.data(), bytes.size());
    s.Context = &Host;
    ConfigList = std::make_unique<TConfigList>(s);
    ASSERT_EQ(ConfigList->Count(), 1);
    TConfiguration* config = ConfigList->At(0);
    // The window found is taken over as it is, not replaced by a new one of the same title.
    EXPECT_EQ(config->ConfigWindow, kept);
    EXPECT_FALSE(kept->GetState(tv::sfVisible)) << "the window found stays as the desktop left it";
    ASSERT_NE(config->AutoexecWindow, nullptr);
    EXPECT_FALSE(config->AutoexecWindow->GetState(tv::sfVisible));
    // The window is new, so this text can only have come from the stream.
    EXPECT_EQ(TextOf(config->AutoexecWindow), "auto");
    EXPECT_EQ(TextOf(config->ConfigWindow), "conf");
}

TEST_F(ConfigListTest, TruncatedListKeepsTheConfigurationsReadWhole) {
    Add("One", "1", "1");
    Add("Two", "2", "2");
    const std::string bytes = StoredBytes(*ConfigList);
    // Replacing the list takes its windows off the desktop, so the texts checked below cannot be
    // left over from them.
    ConfigList = std::make_unique<TConfigList>();
    // The last two bytes are the current position and the other three belong to the last text
    // record of "Two", which is nine bytes long. "One" is therefore complete.
    tv::TMemoryStream s(bytes.data(), bytes.size() - 5);
    s.Context = &Host;
    TConfigList read(s);
    EXPECT_FALSE(s.Ok());
    // Whether the configuration that was cut short stays in the list is left open; only the one
    // before it is required.
    ASSERT_GE(read.Count(), 1);
    EXPECT_EQ(read.At(0)->Name, "One");
    EXPECT_EQ(TextOf(read.At(0)->ConfigWindow), "1");
}

TEST_F(ConfigListTest, NeedsSaveCountsChangedTextsAndStampChangedStampsOnlyThose) {
    TConfiguration* edited = Add("Edited");
    TConfiguration* untouched = Add("Untouched");
    // Start with no changed text, so that the typing below is the only change that counts.
    edited->AutoexecWindow->Editor->Modified = false;
    edited->ConfigWindow->Editor->Modified = false;
    untouched->AutoexecWindow->Editor->Modified = false;
    untouched->ConfigWindow->Editor->Modified = false;
    EXPECT_FALSE(ConfigList->NeedsSave());

    SetText(*edited->ConfigWindow->Editor, "REM");
    EXPECT_TRUE(ConfigList->NeedsSave());
    // The stamp goes by the editors' Modified flags, so it has to come before anything that clears
    // them, such as storing the list.
    ConfigList->StampChanged("24/12/2026", "18:00:00");
    EXPECT_EQ(edited->Date, "24/12/2026");
    EXPECT_EQ(edited->Time, "18:00:00");
    EXPECT_EQ(untouched->Date, "01/02/2024");

    edited->ConfigWindow->Editor->Modified = false;
    // The list has a flag of its own for changes such as adding or deleting; it asks for a save
    // even when no text has changed.
    ConfigList->Modified = true;
    EXPECT_TRUE(ConfigList->NeedsSave());
}

TEST_F(ConfigListTest, NamesAreCollectedSortedOnceAndFoundExactly) {
    Add("b");
    Add("A");
    Add("Ab");
    tv::TStringCollection names(1, 1);
    // The names come back in character order, capitals before small letters: "A", "Ab", "b". The
    // list itself keeps the order of adding, so "Ab" is still at position 2 there.
    ConfigList->CollectNames(names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(*names.At(0), "A");
    EXPECT_EQ(*names.At(1), "Ab");
    EXPECT_EQ(*names.At(2), "b");
    EXPECT_EQ(ConfigList->FindConfiguration("Ab"), ConfigList->At(2));
    // Upper and lower case count as different when searching, so neither of these finds "Ab" or
    // "b".
    EXPECT_EQ(ConfigList->FindConfiguration("ab"), nullptr);
    EXPECT_EQ(ConfigList->FindConfiguration("B"), nullptr);
}

using ConfigOpsTest = ConfigTest;

TEST_F(ConfigOpsTest, AddWithCurrentFilesImportsWhatIsThereAndReportsWhatIsNot) {
    // Only one of the two boot files exists, so the other import has to fail without stopping the
    // addition.
    dos::testing::WriteFile(DriveC / "AUTOEXEC.BAT", "@ECHO OFF\r\nPATH=C:\\DOS\r\n");
    TSetupOptions options;
    TConfiguration* config = AddConfiguration(Host, options, "Net", "the comment", true, *ConfigList);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(CurrentConfig, config);
    EXPECT_TRUE(ConfigList->Modified);
    // No stamp is passed to AddConfiguration; date and time come from the machine's clock.
    EXPECT_EQ(config->Date, "29/02/2024");
    EXPECT_EQ(config->Time, "13:45:30");
    EXPECT_EQ(TextOf(config->AutoexecWindow), "@ECHO OFF\r\nPATH=C:\\DOS\r\n");
    // Imported text does not count as an edit. The need to save comes from the list's own flag,
    // checked above.
    EXPECT_FALSE(config->AutoexecWindow->Editor->Modified);
    EXPECT_EQ(TextOf(config->ConfigWindow), "");
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"CONFIG.SYS not found."});
}

TEST_F(ConfigOpsTest, BootFileOfAnyLengthThatFitsTheEditorIsImportedWhole) {
    // Longer than a comparison takes: a configuration editor holds up to 65520 bytes.
    std::string text;
    while (text.size() < 40000) text += "REM " + std::to_string(text.size()) + "\r\n";
    // Each row carries its own offset, "REM 0" and then "REM 7" after the first seven bytes, so a
    // lost or repeated stretch would show in the comparison.
    dos::testing::WriteFile(DriveC / "CONFIG.SYS", text);
    TSetupOptions options;
    TConfiguration* config = Add("Big");
    ImportBootFile(Host, options, "CONFIG.SYS", *config->ConfigWindow->Editor);
    EXPECT_EQ(TextOf(config->ConfigWindow), text);
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(ConfigOpsTest, DeleteAsksAndOnOkLetsGoOfTheCurrentConfiguration) {
    TConfiguration* keep = Add("Keep");
    TConfiguration* doomed = Add("Doomed");
    CurrentConfig = doomed;
    // Enabled first, so that the check at the end shows the deletion turning it off.
    tv::TView::EnableCommand(cmBootSwap);
    ConfigList->Modified = false;

    std::string question;
    uint16_t reply = 0;
    // Called while the application waits for input. The screen is drawn before it is read, so the
    // question is on it, and clearing reply makes each answer go out only once.
    h->App().WhileWaiting = [&] {
        if (reply == 0) return;
        h->App().Present();
        question = h->Text(0, 0, 80, 25);
        h->Driver().PushKey(reply);
        reply = 0;
    };
    auto answer = [&](uint16_t key) { reply = key; };
    answer(tv::kbEsc);
    h->App().Stepping = true;
    // Esc refuses: the configuration stays in the list and stays current.
    EXPECT_FALSE(DeleteConfiguration(Host, doomed, *ConfigList));
    EXPECT_NE(question.find("Delete the configuration named"), std::string::npos) << question;
    EXPECT_NE(question.find("\"Doomed\""), std::string::npos) << question;
    EXPECT_NE(question.find("from list ?"), std::string::npos) << question;
    EXPECT_EQ(ConfigList->Count(), 2);
    EXPECT_EQ(CurrentConfig, doomed);

    answer(tv::kbEnter);
    EXPECT_TRUE(DeleteConfiguration(Host, doomed, *ConfigList));
    h->App().Stepping = false;
    // The function refers to locals of this test, so it is taken out before they go.
    h->App().WhileWaiting = nullptr;
    EXPECT_EQ(ConfigList->Count(), 1);
    EXPECT_EQ(ConfigList->At(0), keep);
    EXPECT_EQ(CurrentConfig, nullptr);
    EXPECT_FALSE(tv::TView::CommandEnabled(cmBootSwap));
    // The flag was cleared before the first question, so the deletion must have set it.
    EXPECT_TRUE(ConfigList->Modified);
    EXPECT_EQ(FindWindowByTitle(Host, "\"Doomed\"(Config)"), nullptr);
}

}  // namespace
}  // namespace store::testing
