/*
 * Checks where printed text goes: to the target of a link if there is one, otherwise to an lp
 * program found on a search path. Scripts in a scratch folder play lp, so no real spooler is
 * touched. The last tests print through a machine, once with its own printer and once with the
 * file printer of the fixture.
 */
#include "dos/printer.h"

#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

class LinePrinterTest : public ::testing::Test {
protected:
    TemporaryFolder Temp;
    fs::path Link() const { return Temp.Path / "lpt1"; }
    fs::path Bin() const { return Temp.Path / "bin"; }
};

TEST_F(LinePrinterTest, AppendsToWhatTheLinkPointsAt) {
    WriteFile(Temp.Path / "paper.txt", "earlier\r\n");
    fs::create_symlink(Temp.Path / "paper.txt", Link());
    LinePrinter printer(Link().string(), Bin().string());
    EXPECT_EQ(printer.Print("TITLE: x\r\n"), deSuccess);
    EXPECT_EQ(printer.Print("\f\r\n"), deSuccess);
    EXPECT_EQ(ReadFile(Temp.Path / "paper.txt"), "earlier\r\nTITLE: x\r\n\f\r\n");
}

TEST_F(LinePrinterTest, HandsTheTextToTheSpoolerWithoutALink) {
    fs::create_directories(Bin());
    // Keeps what arrives on standard input and also prints a line, as a spooler does, which must
    // not end up in the job.
    WriteScript(Bin() / "lp", "cat >> \"" + (Temp.Path / "spooled").string() + "\"\necho request id is 1\n");
    // A folder that does not exist on the search path is passed over.
    LinePrinter printer(Link().string(), "/nonexistent:" + Bin().string());
    EXPECT_EQ(printer.Print("page one\r\n"), deSuccess);
    EXPECT_EQ(ReadFile(Temp.Path / "spooled"), "page one\r\n");
}

TEST_F(LinePrinterTest, ASpoolerThatFailsIsNotReady) {
    fs::create_directories(Bin());
    WriteScript(Bin() / "lp", "exit 1\n");
    EXPECT_EQ(LinePrinter(Link().string(), Bin().string()).Print("x"), deNotReady);
}

TEST_F(LinePrinterTest, NoLinkAndNoSpoolerIsNotReady) {
    // The folder exists but holds no lp; the second check has no search path at all.
    fs::create_directories(Bin());
    EXPECT_EQ(LinePrinter(Link().string(), Bin().string()).Print("x"), deNotReady);
    EXPECT_EQ(LinePrinter(Link().string(), "").Print("x"), deNotReady);
}

TEST_F(LinePrinterTest, ALinkToAFolderThatIsGoneIsNotReady) {
    // The folder of the target is missing, so the file cannot be created. A missing file in an
    // existing folder is created, as the machine test below shows.
    fs::create_symlink(Temp.Path / "gone" / "paper", Link());
    EXPECT_EQ(LinePrinter(Link().string(), Bin().string()).Print("x"), deNotReady);
}

using MachinePrinter = MachineTest;

TEST_F(MachinePrinter, TheMachinesOwnPrinterIsTheLinkOfItsFolder) {
    // Without a given device the machine uses its own printer. The fixture's search path leads to
    // a folder that is not there, so the first job finds no spooler either.
    Options.PrinterDevice = nullptr;
    Restart(Options);
    EXPECT_EQ(Machine->Print("x"), deNotReady);
    EXPECT_EQ(Machine->DosError(), deNotReady);
    // Made after the failed job, so the link must be looked up again for the next one.
    fs::create_symlink(Temp.Path / "paper.txt", Devices() / "lpt1");
    EXPECT_EQ(Machine->Print("line\r\n"), deSuccess);
    EXPECT_EQ(ReadFile(Temp.Path / "paper.txt"), "line\r\n");
}

TEST_F(MachinePrinter, TheTestPrinterCollectsJobs) {
    EXPECT_EQ(Machine->Print("a"), deSuccess);
    EXPECT_EQ(Machine->Print("b"), deSuccess);
    EXPECT_EQ(ReadFile(PrinterFile), "ab");
}

}  // namespace
}  // namespace dos::testing
