/*
 * Drives the editor's search, replace and goto-line commands with a scripted user in place of the
 * dialogs, and checks text, selection, cursor and scrolling afterwards. A test fills a FakeUser
 * with answers, sets the search globals or lets a dialog answer set them, then calls the editor
 * directly or sends it a command event. FakeDialog receives the prompts, logs them and returns the
 * scripted answer. The last strings, flags, origin and line number are globals shared by all
 * editors, so ScopedSearchGlobals saves them before a test and restores them after it.
 * Table-driven cases cover the plain byte scans, Search, the prompts, replace all and line number
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "commands/commands.h"
#include "editor/find_dialog.h"
#include "editor/memo.h"
#include "editor_fixture.h"
#include "tv/commands.h"
#include "view_fixture.h"

using namespace edtest;
using namespace editor;
using namespace commands;

namespace {

// The user behind the dialog hook: what each dialog answers, and a record of what was asked.
struct FakeUser {
    // Prompt codes in the order they were asked, failure messages included, so a test can compare
    // the whole conversation and not just its result.
    std::vector<int> Calls;
    // The cursor position passed with each confirm-replace prompt; its size is the number of such
    // prompts.
    std::vector<tv::TPoint> PromptAt;
    std::deque<uint16_t> PromptAnswers;  // cmCancel once they run out
    // These three may write into the record, as a user typing would, and return the button that
    // closed the dialog. An empty function cancels the dialog with the record untouched.
    std::function<uint16_t(TFindDialogRec&)> OnFind;
    std::function<uint16_t(TReplaceDialogRec&)> OnReplace;
    std::function<uint16_t(TGotoLineRec&)> OnGotoLine;

    int Count(int code) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), code)); }
};

// FakeDialog receives nothing but the prompt, so it finds its user through this pointer. It is
// null outside the life of a ScopedSearchGlobals, and FakeDialog does not check it, so the hook
// and the pointer have to be set and cleared together.
FakeUser* User = nullptr;

uint16_t FakeDialog(const TEditorPrompt& prompt) {
    // Logged before the dispatch, so that prompts which end in the catch-all below, such as
    // edSearchFailed and edOutOfMemory, are counted as well.
    User->Calls.push_back(PromptCode(prompt));
    // Overload resolution prefers a lambda that names the prompt type to the generic one, which
    // cancels whatever is left. std::visit needs the same return type from every lambda, so a new
    // one must return uint16_t too.
    return std::visit(
        TPromptVisitor{
            [](const TFindPrompt& p) { return User->OnFind ? User->OnFind(p.Data) : tv::cmCancel; },
            [](const TReplacePrompt& p) { return User->OnReplace ? User->OnReplace(p.Data) : tv::cmCancel; },
            [](const TGotoLinePrompt& p) { return User->OnGotoLine ? User->OnGotoLine(p.Data) : tv::cmCancel; },
            [](const TConfirmReplacePrompt& p) {
                // Recorded before the answer is looked up: a prompt that is cancelled because the
                // answers ran out still counts, which exposes a run that asks too often.
                User->PromptAt.push_back(p.Cursor);
                if (User->PromptAnswers.empty()) return tv::cmCancel;
                // Copied, because pop_front destroys the element that front refers to.
                const uint16_t answer = User->PromptAnswers.front();
                User->PromptAnswers.pop_front();
                return answer;
            },
            [](const auto&) { return tv::cmCancel; },
        },
        prompt);
}

// Keeps the search state of the run out of the other tests.
class ScopedSearchGlobals {
public:
    // The old values are read in the initializer list, before the body installs the hook and
    // before the test can change them. The user must outlive this object, as only its address is
    // kept.
    explicit ScopedSearchGlobals(FakeUser& user)
        : findStr_(FindStr), replaceStr_(ReplaceStr), flags_(EditorFlags), origin_(SearchOrigin), line_(LastGotoLine) {
        User = &user;
        EditorDialog = FakeDialog;
    }
    // Puts back the default dialog and a null User, not whatever was there before, so two of these
    // must not be nested: the end of the inner one would leave the outer one without its user.
    ~ScopedSearchGlobals() {
        FindStr = findStr_;
        ReplaceStr = replaceStr_;
        EditorFlags = flags_;
        SearchOrigin = origin_;
        LastGotoLine = line_;
        EditorDialog = DefEditorDialog;
        User = nullptr;
    }
    // A copy would run the destructor a second time and take the hook away while the first object
    // still needs it.
    ScopedSearchGlobals(const ScopedSearchGlobals&) = delete;
    ScopedSearchGlobals& operator=(const ScopedSearchGlobals&) = delete;

private:
    std::string findStr_, replaceStr_;
    uint16_t flags_, origin_;
    int16_t line_;
};

// Fixture for the tests that need no screen. The globals are saved when it is constructed and
// restored when it is destroyed, even if an assertion ends the test early.
class SearchTest : public ::testing::Test {
protected:
    // An editor with the cursor (and so the gap) at cursor.
    std::unique_ptr<TEditor> Make(std::string_view text, uint16_t cursor = 0, uint16_t bufSize = 1024) {
        auto e = MakeEditor(text, bufSize);
        e->SetSelect(cursor, cursor, false);
        return e;
    }
    // Sets what a Find or Replace dialog would have left behind, for tests that start at
    // DoSearchReplace or Search again. SearchOrigin is not touched; a test that depends on it sets
    // it itself.
    void SearchFor(const std::string& find, uint16_t flags, const std::string& replace = "") {
        FindStr = find;
        ReplaceStr = replace;
        EditorFlags = flags;
    }

    // Must be declared before globals_: members are built in this order and destroyed in reverse,
    // so the user exists for as long as the hook points to it.
    FakeUser user_;
    ScopedSearchGlobals globals_{user_};
};

// --- The scans.

struct ScanCase {
    // One text and string with two expected offsets: Exact for Scan, IgnoringCase for IScan. Where
    // both are equal, letter case plays no part in the result.
    const char* Name;
    const char* Text;
    const char* Str;
    uint16_t Exact;
    uint16_t IgnoringCase;
};

// GoogleTest calls this to print the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << "\"" << c.Text << "\" / \"" << c.Str << "\""; }

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCases, FindTheFirstOccurrence) {
    const ScanCase& c = GetParam();
    // The length comes from the terminating zero, so a case cannot contain a zero byte.
    const std::string text = c.Text;
    const auto* block = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<uint16_t>(text.size());
    EXPECT_EQ(Scan(block, size, c.Str), c.Exact);
    EXPECT_EQ(IScan(block, size, c.Str), c.IgnoringCase);
}

// A short name for the table below. The scans report a miss by this value and not by an offset, so
// it must not be taken for a position.
constexpr uint16_t None = ScanNotFound;

// OverlappingStart has \"bab\" at offset 1 of \"abab\", found although the text begins with
// another letter. In PunctuationIsNoDigit the first letter matches when case is ignored, so the
// result hangs on the second byte, where '!' must differ from '1'. '[' and '{' are 32 apart
// exactly like 'A' and 'a', so folding case by that distance alone would wrongly join them.
INSTANTIATE_TEST_SUITE_P(Scans, ScanCases,
                         ::testing::Values(ScanCase{"FoundWhereItStarts", "hello world", "world", 6, 6},
                                           ScanCase{"OverlappingStart", "abab", "bab", 1, 1},
                                           ScanCase{"AtTheEnd", "xxab", "ab", 2, 2},
                                           ScanCase{"CapitalInTheText", "Hello", "hello", None, 0},
                                           ScanCase{"CapitalsInTheString", "hello", "HELLO", None, 0},
                                           ScanCase{"MixedCases", "hElLo", "HeLlO", None, 0},
                                           ScanCase{"DigitsMatchThemselves", "a1b", "A1B", None, 0},
                                           ScanCase{"PunctuationIsNoDigit", "a!", "A1", None, None},
                                           // Only a-z have cases: the bytes 32 apart among the punctuation stay apart.
                                           ScanCase{"BracketsAreNotBraces", "[x]", "{X}", None, None},
                                           ScanCase{"BracesAreNotBrackets", "{x}", "[X]", None, None},
                                           ScanCase{"AtIsNotBackquote", "@", "`", None, None},
                                           ScanCase{"CaretIsNotTilde", "^~", "~^", None, None},
                                           // Accented letters of the DOS code page match only themselves.
                                           ScanCase{"AccentedCapitalMatchesItself", "\x82\x90", "\x90", 1, 1},
                                           ScanCase{"AccentedSmallIsNotItsCapital", "\x82", "\x90", None, None},
                                           ScanCase{"AccentedCapitalIsNotItsSmall", "\x90", "\x82", None, None},
                                           ScanCase{"EmptyStringIsNeverFound", "abc", "", None, None},
                                           ScanCase{"StringLongerThanTheText", "ab", "abc", None, None},
                                           ScanCase{"EmptyText", "", "a", None, None}),
                         [](const ::testing::TestParamInfo<ScanCase>& test) { return std::string(test.param.Name); });

// --- Search.

struct SearchCase {
    // Search reads from offset Start, independently of Cursor, which only decides how the buffer
    // is split. In the marked text brackets enclose the selection, and a bar shows the cursor when
    // nothing is selected.
    const char* Name;
    const char* Text;
    const char* Str;
    uint16_t Opts;
    uint16_t Start;
    uint16_t Cursor;       // where the gap sits during the search
    const char* Expected;  // marked text, nullptr when not found
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds the parameter to a class that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class SearchCases : public SearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCases, SelectTheOccurrenceOrChangeNothing) {
    const SearchCase& c = GetParam();
    auto e = Make(c.Text, c.Cursor);
    // Taken before the search, since a failed search has to leave text, selection and cursor
    // exactly as they were.
    const std::string before = Marked(*e);
    const bool found = e->Search(c.Str, c.Opts, c.Start);
    EXPECT_EQ(found, c.Expected != nullptr);
    EXPECT_EQ(Marked(*e), c.Expected != nullptr ? std::string(c.Expected) : before);
    if (found) {
        EXPECT_EQ(e->CurPtr, e->SelEnd);
    }
    EXPECT_TRUE(Invariants(*e));
}

// In \"one two three\" the word \"two\" fills offsets 4 to 6, so cursor 13 puts it before the gap,
// 5 and 6 split it, 4 puts the gap right in front of it, and 2 leaves it behind the gap. Cursor 19
// likewise splits the last \"cat\" of the word cases. For whole words, digits and the underscore
// belong to a word, while the byte 0x82 does not. That literal is written in two pieces because
// \"c\" and \"a\" are hex digits and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Search, SearchCases,
    ::testing::Values(SearchCase{"BeforeTheGap", "one two three", "two", 0, 0, 13, "one [two] three"},
                      SearchCase{"AcrossTheGap", "one two three", "two", 0, 0, 5, "one [two] three"},
                      SearchCase{"AcrossTheGapAtItsFirstByte", "one two three", "two", 0, 0, 4, "one [two] three"},
                      SearchCase{"AcrossTheGapAtItsLastByte", "one two three", "two", 0, 0, 6, "one [two] three"},
                      SearchCase{"AfterTheGap", "one two three", "two", 0, 0, 2, "one [two] three"},
                      SearchCase{"StartAfterTheGap", "ab ab ab", "ab", 0, 4, 1, "ab ab [ab]"},
                      SearchCase{"StartInsideAnOccurrenceSkipsIt", "cat cat", "cat", 0, 1, 0, "cat [cat]"},
                      SearchCase{"NoWrapAround", "cat dog", "cat", 0, 1, 0, nullptr},
                      SearchCase{"StartAtTheEnd", "cat", "cat", 0, 3, 3, nullptr},
                      SearchCase{"FirstCharacterOfTheText", "cat cat", "cat", 0, 0, 7, "[cat] cat"},
                      SearchCase{"CaseIgnored", "Cat cat", "cat", 0, 0, 0, "[Cat] cat"},
                      SearchCase{"CaseSensitive", "Cat cat", "cat", efCaseSensitive, 0, 0, "Cat [cat]"},
                      SearchCase{"CaseSensitiveUpper", "cat CAT", "CAT", efCaseSensitive, 0, 0, "cat [CAT]"},
                      SearchCase{"PartOfAWord", "concatenate cat_s cat.", "cat", 0, 0, 0, "con[cat]enate cat_s cat."},
                      SearchCase{"WholeWordsOnly", "concatenate cat_s cat.", "cat", efWholeWordsOnly, 0, 0,
                                 "concatenate cat_s [cat]."},
                      SearchCase{"WholeWordsAcrossTheGap", "concatenate cat_s cat.", "cat", efWholeWordsOnly, 0, 19,
                                 "concatenate cat_s [cat]."},
                      SearchCase{"WholeWordIsTheWholeText", "cat", "cat", efWholeWordsOnly, 0, 0, "[cat]"},
                      SearchCase{"WholeWordNextToDigits", "cat1 2cat", "cat", efWholeWordsOnly, 0, 0, nullptr},
                      SearchCase{"WholeWordNextToAccentedLetters",
                                 "\x82"
                                 "cat\x82",
                                 "cat", efWholeWordsOnly, 0, 0, "\x82[cat]\x82"},
                      SearchCase{"WholeWordsOverlapping", "aaa aa", "aa", efWholeWordsOnly, 0, 0, "aaa [aa]"},
                      SearchCase{"OverALineBreak", "ab\r\ncd", "b\r\nc", 0, 0, 3, "a[b\r\nc]d"},
                      SearchCase{"EmptyString", "abc", "", 0, 0, 0, nullptr},
                      SearchCase{"EmptyStringCaseSensitive", "abc", "", efCaseSensitive, 0, 0, nullptr},
                      SearchCase{"EmptyText", "", "a", 0, 0, 0, nullptr}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(SearchTest, NotFoundKeepsTheSelection) {
    auto e = Make("one two");
    // The last argument puts the cursor at the start of the selection, offset 1, so the check of
    // CurPtr below also notices a cursor moved to the other end.
    e->SetSelect(1, 3, true);
    EXPECT_FALSE(e->Search("six", 0, 0));
    EXPECT_EQ(Marked(*e), "o[ne] two");
    EXPECT_EQ(e->CurPtr, 1);
}

// The string is 202 bytes long and runs from offset 1 to 203. The cursors put the gap before it,
// just behind its first two bytes, in its middle, near its end and after it.
TEST_F(SearchTest, ALongStringAcrossTheGap) {
    const std::string word(200, 'w');
    const std::string text = "ab" + word + "cd";
    for (uint16_t cursor : {uint16_t{0}, uint16_t{3}, uint16_t{100}, uint16_t{201}, uint16_t{204}}) {
        auto e = Make(text, cursor);
        ASSERT_TRUE(e->Search("b" + word + "c", 0, 0)) << cursor;
        EXPECT_EQ(e->SelStart, 1);
        EXPECT_EQ(e->SelEnd, 203);
    }
}

TEST_F(SearchTest, CentresOnlyWhenTheCursorWasOutOfView) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i == 80 ? "x" : "-") + std::string("\r\n");
    auto e = Make(text);  // a view of 20 rows
    ASSERT_TRUE(e->Search("x", 0, 0));
    EXPECT_EQ(e->CurPos.Y, 80);
    EXPECT_EQ(e->Delta.Y, 61);  // the least scrolling

    e->SetSelect(0, 0, false);  // the view stays at 61: the cursor is out of view now
    ASSERT_TRUE(e->Search("x", 0, 0));
    EXPECT_EQ(e->Delta.Y, 70);  // centred
}

// --- Find and Search again.

TEST_F(SearchTest, FindShowsTheLastSearchAndKeepsTheAnswer) {
    // The dialog must be offered the stored flags unchanged, bits such as 0x0100 included, and of
    // the answer only efDoReplace is dropped.
    auto e = Make("one two");
    SearchFor("old", 0x0104);
    SearchOrigin = 0;
    TFindDialogRec shown;
    user_.OnFind = [&](TFindDialogRec& rec) {
        // Copied before the answers overwrite the record; the checks after Find compare what the
        // dialog was opened with.
        shown = rec;
        rec.Find.Set("two");
        rec.Options.Set(0x0100 | efCaseSensitive | efDoReplace | efReplaceAll);
        rec.Origin.Set(1);
        return tv::cmOK;
    };
    e->Find();
    EXPECT_EQ(shown.Find.Get(), "old");
    EXPECT_EQ(shown.Options.Get(), 0x0104);
    EXPECT_EQ(shown.Origin.Get(), 0);
    EXPECT_EQ(FindStr, "two");
    EXPECT_EQ(EditorFlags, 0x0100 | efCaseSensitive | efReplaceAll);  // a Find never replaces
    EXPECT_EQ(SearchOrigin, 1);
    EXPECT_EQ(Marked(*e), "one [two]");
    EXPECT_EQ(user_.Calls, std::vector<int>{edFind});
}

// The record is filled in and then cancelled, which proves that the return value decides and that
// edits in the record alone reach neither the globals nor the editor.
TEST_F(SearchTest, CancelledFindChangesNothing) {
    auto e = Make("one two", 2);
    SearchFor("old", 0x0104);
    user_.OnFind = [](TFindDialogRec& rec) {
        rec.Find.Set("two");
        rec.Options.Set(0);
        rec.Origin.Set(1);
        return tv::cmCancel;
    };
    e->Find();
    EXPECT_EQ(FindStr, "old");
    EXPECT_EQ(EditorFlags, 0x0104);
    EXPECT_EQ(SearchOrigin, 0);
    EXPECT_EQ(Marked(*e), "on|e two");
}

// Origin as the dialog stores it: 0 searches from the cursor, 1 from the beginning of the text.
struct OriginCase {
    const char* Name;
    uint16_t Origin;
    const char* Expected;
};

void PrintTo(const OriginCase& test, std::ostream* out) { *out << test.Name; }

class FindOrigins : public SearchTest, public ::testing::WithParamInterface<OriginCase> {};

// With the cursor at 2, a search from there must pass the \"ab\" at 0 and take the one at 3.
TEST_P(FindOrigins, StartAtTheCursorOrAtTheBeginning) {
    auto e = Make("ab-ab-ab", 2);  // the cursor after the first occurrence
    user_.OnFind = [&](TFindDialogRec& rec) {
        rec.Find.Set("ab");
        rec.Origin.Set(GetParam().Origin);
        return tv::cmOK;
    };
    e->Find();
    EXPECT_EQ(Marked(*e), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Find, FindOrigins,
                         ::testing::Values(OriginCase{"FromTheCursor", 0, "ab-[ab]-ab"},
                                           OriginCase{"FromTheBeginning", 1, "[ab]-ab-ab"}),
                         [](const ::testing::TestParamInfo<OriginCase>& test) { return std::string(test.param.Name); });

// Both kinds of comparison are tried with a string that is missing and with an empty one. Each
// must give one failure message after the dialog and leave the cursor at 3.
TEST_F(SearchTest, FailedSearchesReportThroughTheHook) {
    for (uint16_t flags : {uint16_t{0}, efCaseSensitive}) {
        for (const char* find : {"six", ""}) {
            // The user is shared by the rounds, so the log of the previous one has to go.
            user_.Calls.clear();
            auto e = Make("one two", 3);
            user_.OnFind = [&](TFindDialogRec& rec) {
                rec.Find.Set(find);
                rec.Options.Set(flags);
                return tv::cmOK;
            };
            e->Find();
            EXPECT_EQ(user_.Calls, (std::vector<int>{edFind, edSearchFailed})) << find << " " << flags;
            EXPECT_EQ(Marked(*e), "one| two");
        }
    }
}

// An origin of 1 would send Find back to the beginning, but Search again goes on from the cursor,
// which each hit leaves at the end of its selection. The fourth round finds nothing, keeps the
// third hit selected and gives the single message.
TEST_F(SearchTest, SearchAgainWalksFromTheCursorWhateverTheOrigin) {
    auto e = Make("x1 x2 x3");
    SearchFor("x", 0);
    SearchOrigin = 1;
    tv::TEvent again = tv::TEvent::Command(cmSearchAgain);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        again = tv::TEvent::Command(cmSearchAgain);
        e->HandleEvent(again);
        // The editor clears an event it has handled, so evNothing shows that the command was
        // consumed.
        EXPECT_EQ(again.What, tv::evNothing);
        seen.push_back(Marked(*e));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"[x]1 x2 x3", "x1 [x]2 x3", "x1 x2 [x]3", "x1 x2 [x]3"}));
    EXPECT_EQ(user_.Calls, std::vector<int>{edSearchFailed});
}

// No answers are scripted, so each dialog is cancelled at once and the log shows just that it was
// opened.
TEST_F(SearchTest, TheDialogCommandsOpenTheirDialogs) {
    auto e = Make("a\r\nb\r\nc");
    for (uint16_t command : {cmFind, cmReplace, cmGotoLine}) {
        tv::TEvent event = tv::TEvent::Command(command);
        e->HandleEvent(event);
        EXPECT_EQ(event.What, tv::evNothing);
    }
    EXPECT_EQ(user_.Calls, (std::vector<int>{edFind, edReplace, edGotoLine}));
}

// The set of enabled commands is shared by all views and UpdateCommands changes it, so it is saved
// first and restored at the end. The checks in between are EXPECT, not ASSERT: a failure must not
// return before the restore.
TEST_F(SearchTest, AMemoLeavesTheDisabledCommandsAlone) {
    tv::TCommandSet saved;
    tv::TView::GetCommands(saved);
    TMemo memo(tv::TRect(0, 0, 20, 4), nullptr, nullptr, nullptr, 148);
    Load(memo, "x1 x2");
    SearchFor("x", 0);
    memo.UpdateCommands();
    // The memo turns the key into a command event but does not carry it out, so the event comes
    // back changed in type and not cleared.
    tv::TEvent key = tv::TEvent::Key(tv::kbCtrlL);
    memo.HandleEvent(key);
    EXPECT_EQ(key.What, tv::evCommand);  // left for the dialog
    for (uint16_t command : {cmFind, cmReplace, cmGotoLine}) {
        tv::TEvent event = tv::TEvent::Command(command);
        memo.HandleEvent(event);
        EXPECT_EQ(event.What, tv::evCommand);
    }
    EXPECT_EQ(Marked(memo), "|x1 x2");
    EXPECT_TRUE(user_.Calls.empty());
    tv::TView::SetCommands(saved);
}

// --- Replace.

TEST_F(SearchTest, ReplaceShowsBothStringsAndSetsDoReplace) {
    // The old flags contain efReplaceAll and the answer does not, so one occurrence is replaced:
    // the flags come from the dialog, not from a mix with the old ones. Replace adds efDoReplace
    // itself. Because that flag stays set, the later Search again replaces the next \"a\" from
    // cursor 2 onwards.
    auto e = Make("a b a");
    SearchFor("old", 0x0104 | efReplaceAll, "new");
    SearchOrigin = 1;
    TReplaceDialogRec shown;
    user_.OnReplace = [&](TReplaceDialogRec& rec) {
        shown = rec;
        rec.Find.Set("a");
        rec.Replace.Set("xy");
        rec.Options.Set(0x0100);
        rec.Origin.Set(0);
        return tv::cmOK;
    };
    e->Replace();
    EXPECT_EQ(shown.Find.Get(), "old");
    EXPECT_EQ(shown.Replace.Get(), "new");
    EXPECT_EQ(shown.Options.Get(), 0x0104 | efReplaceAll);
    EXPECT_EQ(shown.Origin.Get(), 1);
    EXPECT_EQ(FindStr, "a");
    EXPECT_EQ(ReplaceStr, "xy");
    EXPECT_EQ(EditorFlags, 0x0100 | efDoReplace);
    EXPECT_EQ(SearchOrigin, 0);
    EXPECT_EQ(Marked(*e), "xy| b a");  // one occurrence, no prompt
    EXPECT_TRUE(e->Modified);
    EXPECT_EQ(user_.Calls, std::vector<int>{edReplace});

    // Search again replaces again.
    tv::TEvent again = tv::TEvent::Command(cmSearchAgain);
    e->HandleEvent(again);
    EXPECT_EQ(Marked(*e), "xy b xy|");
}

// Undo brings back the replaced text and its selection too, so the same occurrence can be dealt
// with again.
TEST_F(SearchTest, UndoAfterAReplaceRestoresTheOccurrenceSelected) {
    auto e = Make("one two");
    SearchFor("two", efDoReplace, "three");
    e->DoSearchReplace(0);
    EXPECT_EQ(Marked(*e), "one three|");
    e->Undo();
    EXPECT_EQ(Marked(*e), "one [two]");
}

// Flags are added to efDoReplace and efPromptOnReplace. Prompts counts the questions expected,
// whatever their answers were.
struct PromptCase {
    const char* Name;
    uint16_t Flags;
    std::vector<uint16_t> Answers;
    const char* Expected;
    int Prompts;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.Name; }

class PromptCases : public SearchTest, public ::testing::WithParamInterface<PromptCase> {};

// A run that has gone through its occurrences ends without a message, hence no edSearchFailed. In
// AllCancelStops the prompts come at offsets 0, 2 and 4; cancelling the third leaves it selected,
// and the \"a\" at 6 is not offered.
TEST_P(PromptCases, AnswersDecideEachOccurrence) {
    const PromptCase& c = GetParam();
    auto e = Make("a a a a");
    SearchFor("a", c.Flags | efDoReplace | efPromptOnReplace, "b");
    user_.PromptAnswers.assign(c.Answers.begin(), c.Answers.end());
    e->DoSearchReplace(0);
    EXPECT_EQ(Marked(*e), c.Expected);
    EXPECT_EQ(static_cast<int>(user_.PromptAt.size()), c.Prompts);
    EXPECT_EQ(user_.Count(edSearchFailed), 0);
    EXPECT_TRUE(Invariants(*e));
}

INSTANTIATE_TEST_SUITE_P(
    Replace, PromptCases,
    ::testing::Values(
        PromptCase{"YesReplacesOne", 0, {tv::cmYes}, "b| a a a", 1},
        PromptCase{"NoKeepsItSelected", 0, {tv::cmNo}, "[a] a a a", 1},
        PromptCase{"CancelKeepsItSelected", 0, {tv::cmCancel}, "[a] a a a", 1},
        PromptCase{"AllYes", efReplaceAll, {tv::cmYes, tv::cmYes, tv::cmYes, tv::cmYes}, "b b b b|", 4},
        PromptCase{
            "AllNoSkipsEachAndOffersTheNext", efReplaceAll, {tv::cmNo, tv::cmYes, tv::cmNo, tv::cmYes}, "a b a b|", 4},
        PromptCase{"AllCancelStops", efReplaceAll, {tv::cmNo, tv::cmYes, tv::cmCancel}, "a b [a] a", 3}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(SearchTest, ThePromptGetsTheCursorOnTheScreen) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line\r\n";
    text += "    xx";
    // The view is placed away from the screen's origin on purpose: at 0,0 a cursor given in view
    // coordinates would pass unnoticed.
    auto e = MakeEditor(text, 1024, tv::TRect(5, 3, 25, 13));
    SearchFor("xx", efDoReplace | efPromptOnReplace, "y");
    e->DoSearchReplace(0);
    // ASSERT, because the lines below index the first element.
    ASSERT_EQ(user_.PromptAt.size(), 1u);
    // The match ends at column 6 of line 40; the view (10 rows at 5,3) scrolled just enough.
    EXPECT_EQ(e->Delta.Y, 31);
    EXPECT_EQ(user_.PromptAt[0], tv::TPoint(5 + 6, 3 + 40 - 31));
    EXPECT_EQ(user_.PromptAt[0], e->MakeGlobal(e->Cursor));
}

// Start goes to DoSearchReplace while the cursor stays at 0, so a case can tell the two apart.
struct ReplaceAllCase {
    const char* Name;
    const char* Text;
    const char* Find;
    const char* Replace;
    uint16_t Start;
    const char* Expected;
};

void PrintTo(const ReplaceAllCase& c, std::ostream* os) { *os << c.Name; }

class ReplaceAllCases : public SearchTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllCases, WalkToTheEndSilently) {
    const ReplaceAllCase& c = GetParam();
    auto e = Make(c.Text);
    SearchFor(c.Find, efDoReplace | efReplaceAll, c.Replace);
    e->DoSearchReplace(c.Start);
    EXPECT_EQ(Marked(*e), c.Expected);
    EXPECT_TRUE(user_.Calls.empty());  // no prompt, and no message at the end
    EXPECT_TRUE(Invariants(*e));
}

// FromTheStart begins at offset 2 and keeps the first \"a\". In ContainingTheSearchString each
// replacement contains the string itself; the run has to continue behind the inserted text, or it
// would find its own output without end. NothingFound leaves the cursor at 0 and not at Start.
INSTANTIATE_TEST_SUITE_P(Replace, ReplaceAllCases,
                         ::testing::Values(ReplaceAllCase{"Every", "a-a-a", "a", "bc", 0, "bc-bc-bc|"},
                                           ReplaceAllCase{"FromTheStart", "a-a-a", "a", "b", 2, "a-b-b|"},
                                           ReplaceAllCase{"ContainingTheSearchString", "aaa", "a", "aa", 0, "aaaaaa|"},
                                           ReplaceAllCase{"ByNothing", "aaa", "a", "", 0, "|"},
                                           ReplaceAllCase{"IgnoringCase", "Ab aB", "ab", "x", 0, "x x|"},
                                           ReplaceAllCase{"NothingFound", "abc", "z", "x", 1, "|abc"}),
                         [](const auto& test) { return std::string(test.param.Name); });

// Undo takes back one replacement, not the whole run: the first two \"b\" stay.
TEST_F(SearchTest, UndoAfterReplaceAllRestoresTheLastReplacement) {
    auto e = Make("a a a");
    SearchFor("a", efDoReplace | efReplaceAll, "b");
    e->DoSearchReplace(0);
    EXPECT_EQ(Marked(*e), "b b b|");
    e->Undo();
    EXPECT_EQ(Marked(*e), "b b [a]");
}

// The block holds 10 bytes. The first replacement grows the text from 5 to 8, and the second would
// need 11, so it is refused. The cursor then stands at 6, the end of the \"a\" at offset 5. Runs
// with and without prompts must stop at the same place; the third Yes is left unused.
TEST_F(SearchTest, AReplacementThatDoesNotFitLeavesTheOccurrenceAndEndsTheRun) {
    // One message, not one for every occurrence after it.
    for (uint16_t prompt : {uint16_t{0}, efPromptOnReplace}) {
        auto e = Make("a-a-a", 0, 10);
        SearchFor("a", efDoReplace | efReplaceAll | prompt, "long");
        user_.PromptAnswers.assign(3, tv::cmYes);
        user_.Calls.clear();
        e->DoSearchReplace(0);
        EXPECT_EQ(e->Text(), "long-a-a");
        EXPECT_EQ(user_.Count(edOutOfMemory), 1);
        EXPECT_EQ(e->CurPtr, 6);
        EXPECT_TRUE(Invariants(*e));
    }
}

// --- Goto Line.

struct GotoCase {
    // Input is the text exactly as typed into the dialog, with line numbers counted from 1, while
    // Line counts from 0.
    const char* Name;
    const char* Input;
    int Line;  // 0-based line the cursor goes to, -1 when refused
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << "\"" << c.Input << "\""; }

class GotoCases : public SearchTest, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoCases, ReadTheNumberOrRefuseIt) {
    const GotoCase& c = GetParam();
    std::string text;
    for (int i = 0; i < 11; ++i) text += "line\r\n";  // 12 lines, the last one empty
    auto e = Make(text, 8);
    LastGotoLine = 7;
    user_.OnGotoLine = [&](TGotoLineRec& rec) {
        rec.Set(c.Input);
        return tv::cmOK;
    };
    e->GotoLine();
    if (c.Line < 0) {
        EXPECT_EQ(e->CurPtr, 8);
        EXPECT_EQ(LastGotoLine, 1);
    } else {
        EXPECT_EQ(e->CurPos.Y, c.Line);
        EXPECT_EQ(e->CurPtr, e->LineStart(e->CurPtr));
        EXPECT_EQ(LastGotoLine, c.Line + 1);
    }
    EXPECT_FALSE(e->HasSelection());
}

INSTANTIATE_TEST_SUITE_P(
    Goto, GotoCases,
    ::testing::Values(
        GotoCase{"FirstLine", "1", 0}, GotoCase{"MiddleLine", "5", 4}, GotoCase{"LastLine", "12", 11},
        GotoCase{"LeadingBlanks", "  3", 2}, GotoCase{"PlusSign", "+3", 2}, GotoCase{"HexNumber", "$A", 9},
        GotoCase{"LowerCaseHexNumber", "$a", 9}, GotoCase{"NegativeHexZero", "-$0", -1}, GotoCase{"Zero", "0", -1},
        GotoCase{"PastTheLastLine", "13", -1}, GotoCase{"Negative", "-1", -1}, GotoCase{"Letters", "abc", -1},
        GotoCase{"Empty", "", -1}, GotoCase{"BlankOnly", " ", -1}, GotoCase{"DollarAlone", "$", -1},
        GotoCase{"PlusAlone", "+", -1}, GotoCase{"TrailingBlank", "3 ", -1}, GotoCase{"TrailingLetter", "3a", -1},
        GotoCase{"HexDigitWithoutDollar", "A", -1}, GotoCase{"DoesNotWrapAtSixteenBits", "65537", -1},
        GotoCase{"LargerThanSixteenBits", "99999", -1}, GotoCase{"LargestWordPastTheLastLine", "$FFFF", -1}),
    [](const ::testing::TestParamInfo<GotoCase>& test) { return std::string(test.param.Name); });

// The text has 3 lines: \"3\" is accepted and proposed next, \"9\" is refused and resets the
// proposal to 1, then \"2\" is accepted. The first proposal of 1 relies on LastGotoLine having
// been restored by the tests before. Cancelling afterwards must keep both the number and the
// cursor, even though the record says 3.
TEST_F(SearchTest, GotoLineProposesTheLastAcceptedNumber) {
    auto e = Make("a\r\nb\r\nc");
    std::vector<std::string> proposals;
    std::deque<std::string> answers = {"3", "9", "2"};
    user_.OnGotoLine = [&](TGotoLineRec& rec) {
        proposals.push_back(rec.Get());
        rec.Set(answers.front());
        answers.pop_front();
        return tv::cmOK;
    };
    for (int i = 0; i < 3; ++i) e->GotoLine();
    EXPECT_EQ(proposals, (std::vector<std::string>{"1", "3", "1"}));
    EXPECT_EQ(LastGotoLine, 2);
    EXPECT_EQ(e->CurPos.Y, 1);

    user_.OnGotoLine = [](TGotoLineRec& rec) {
        rec.Set("3");
        return tv::cmCancel;
    };
    e->GotoLine();
    EXPECT_EQ(LastGotoLine, 2);
    EXPECT_EQ(e->CurPos.Y, 1);
}

// Even indexes are lines of ten characters, odd ones hold a single \"a\". Input 51 is index 50,
// where the cursor takes the view's left column 5, and 50 - 10 = 40 centres it in 20 rows. Input
// 50 is index 49, which ends at column 1.
TEST_F(SearchTest, GotoLineKeepsTheLeftColumnOfTheViewAndCentres) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i % 2 == 0 ? "0123456789" : "a") + std::string("\r\n");
    auto e = MakeEditor(text, 4096, tv::TRect(0, 0, 4, 20));
    e->ScrollTo(5, 0);
    std::string input;
    user_.OnGotoLine = [&](TGotoLineRec& rec) {
        rec.Set(input);
        return tv::cmOK;
    };
    input = "51";  // a long line: column 5 of it
    e->GotoLine();
    EXPECT_EQ(e->CurPos, tv::TPoint(5, 50));
    EXPECT_EQ(e->Delta.Y, 40);
    input = "50";  // a short line: its end
    e->GotoLine();
    EXPECT_EQ(e->CurPos, tv::TPoint(1, 49));
}

TEST_F(SearchTest, GotoTheEmptyLastLine) {
    auto e = Make("a\r\nb\r\n");
    user_.OnGotoLine = [](TGotoLineRec& rec) {
        rec.Set("3");
        return tv::cmOK;
    };
    e->GotoLine();
    EXPECT_EQ(e->CurPtr, e->BufLen);
    EXPECT_EQ(e->CurPos.Y, 2);
}

// --- On the screen.

class SearchScreenTest : public EditorViewTest {
protected:
    // Before globals_ for the same reason as in SearchTest: the hook points to it.
    FakeUser user_;
    ScopedSearchGlobals globals_{user_};
};

// The number is entered through the hook, but the refusal appears in a real message box, so its
// text is read from the screen while the box waits.
TEST_F(SearchScreenTest, GotoLineOutOfRangeShowsTheLineCount) {
    SetText("a\r\nb\r\nc");
    user_.OnGotoLine = [](TGotoLineRec& rec) {
        rec.Set("4");
        return tv::cmOK;
    };
    std::vector<std::string> screen;
    h_.App().Stepping = true;
    // Called while the application waits for input. The first call draws the screen and copies its
    // 25 rows; later calls leave that copy alone, so it still shows the box after it has closed.
    h_.App().WhileWaiting = [&] {
        if (!screen.empty()) return;
        h_.App().Present();
        for (int y = 0; y < 25; ++y) screen.push_back(h_.Row(y));
    };
    ed_->GotoLine();
    // The callback refers to local variables of this test, so it must be removed before they go
    // out of scope.
    h_.App().WhileWaiting = nullptr;
    h_.App().Stepping = false;
    // Looks for the text within a single row. If the callback was not called, screen is empty and
    // each check fails.
    const auto shows = [&](const std::string& text) {
        return std::any_of(screen.begin(), screen.end(),
                           [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("There are only 1-3 Lines!"));
    EXPECT_TRUE(shows("Error"));
    EXPECT_TRUE(shows(" OK "));
    EXPECT_EQ(LastGotoLine, 1);
}

}  // namespace
