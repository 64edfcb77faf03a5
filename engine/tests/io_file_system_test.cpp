/*
 * Tests files, streams and paths against the real file system, each file test inside its own
 * temporary folder. Much of it concerns the way a write replaces a file: the data goes to a
 * temporary beside the target, which is then renamed over it, so a reader finds the old or the new
 * content whole. Failures, killed processes, concurrent threads and a step hook interrupt that
 * path at different points, and the tests then check the content and list the folder for
 * leftovers. The hook and the injected failure are static state, so a test that sets the hook must
 * reset it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/file_stream.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/temporary_folder.h"
#include "engine/math/clock.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

class FileTest : public ::testing::Test {
  protected:
    std::string At(std::string_view relative) const { return folder.Combine(relative); }
    // Strips the folder from the listed paths so that expectations can be written as plain names.
    // It keeps the order ListFiles returned and leaves folders out, so an empty result means no
    // files and not an empty folder.
    std::vector<std::string> Names(const std::string& dir, std::string_view pattern = "*") const {
        std::vector<std::string> names;
        for (const auto& path : File::ListFiles(dir, pattern)) names.push_back(Path::GetFileName(path));
        return names;
    }

    // Declared before the folder and so destroyed after it, which keeps the capture alive while
    // the temporary folder is cleaned up.
    testkit::LogCapture log;
    TemporaryFolder folder{"file-test"};
};

TEST_F(FileTest, ListFilesReturnsOnlyDirectFilesMatchingThePatternSortedByName) {
    ASSERT_TRUE(File::CreateDirectory(At("sub/deeper")));
    ASSERT_TRUE(File::CreateDirectory(At("folder.json")));  // a folder that matches the pattern
    // Written out of name order, so the sorted result cannot come from the order of creation.
    for (const char* name : {"b.json", "a.json", "c.txt", "sub/d.json", "sub/deeper/e.json"})
        ASSERT_TRUE(File::WriteAllText(At(name), name));

    // d.json and e.json match the pattern but lie deeper, and folder.json matches but is a folder;
    // none of them may appear.
    EXPECT_EQ(Names(folder.Path(), "*.json"), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"a.json", "b.json", "c.txt"}));
    EXPECT_EQ(File::ListFiles(folder.Path(), "a.*"), std::vector<std::string>{At("a.json")});
}

TEST_F(FileTest, ListingAMissingFolderIsEmptyWithAnError) {
    log.ExpectError("cannot list");
    EXPECT_TRUE(File::ListFiles(At("nowhere"), "*.json").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(FileTest, WritesReplaceTheWholeFileAndReadBackExactly) {
    // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
    // string anywhere.
    const Bytes bytes{0, 1, 2, 0xFF, 0, 0x7F};
    ASSERT_TRUE(File::WriteAllBytes(At("data.bin"), bytes));
    EXPECT_EQ(File::ReadAllBytes(At("data.bin")), bytes);

    ASSERT_TRUE(File::WriteAllText(At("text.txt"), "a much longer first version"));
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first version behind.
    ASSERT_TRUE(File::WriteAllText(At("text.txt"), "short"));
    EXPECT_EQ(File::ReadAllText(At("text.txt")), "short");

    ASSERT_TRUE(File::WriteAllText(At("empty.txt"), ""));
    // An empty file reads as an empty string, while a missing one gives no value at all.
    EXPECT_EQ(File::ReadAllText(At("empty.txt")), "");

    // A byte-order mark written by another tool is not part of the text.
    ASSERT_TRUE(File::WriteAllText(At("bom.txt"), "\xEF\xBB\xBFhello"));
    EXPECT_EQ(File::ReadAllText(At("bom.txt")), "hello");
    // The mark is dropped from text only. The raw bytes keep it: 3 for the mark and 5 for the word
    // make 8.
    EXPECT_EQ(File::ReadAllBytes(At("bom.txt"))->size(), 8u);

    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"bom.txt", "data.bin", "empty.txt", "text.txt"}))
        << "no temporary file may be left behind";
}

TEST_F(FileTest, WritingIntoAMissingFolderFailsCleanly) {
    log.ExpectError("does not exist");
    EXPECT_FALSE(File::WriteAllText(At("missing/save.json"), "{}"));
    // A write does not create missing parent folders; callers have to call CreateDirectory first.
    EXPECT_FALSE(File::Exists(At("missing")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(FileTest, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(File::CreateDirectory(At("target.json")));  // the rename over a folder fails
    log.ExpectError("cannot write");
    EXPECT_FALSE(File::WriteAllText(At("target.json"), "new"));
    EXPECT_TRUE(File::DirectoryExists(At("target.json")));
    // The folder named target.json is not listed because Names sees only files, so any entry here
    // would be a leftover temporary.
    EXPECT_TRUE(Names(folder.Path()).empty());
}

/// The id of a process that has ended (and been reaped), as a killed writer's id is.
pid_t EndedProcessId() {
    // The child leaves through _exit, which skips the destructors and exit handlers copied from
    // the test process. Waiting for it matters as well: until it is reaped, an ended process still
    // holds its id and would look as if it existed.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileTest, AKillBeforeTheRenameKeepsTheOldContentAndTheNextWriteSweepsTheTemporary) {
    ASSERT_TRUE(File::WriteAllText(At("save.json"), "old"));
    // What a process killed mid-write leaves: a partial temporary beside the untouched target.
    const std::string left = "save.json.tmp-" + std::to_string(EndedProcessId()) + "-0";
    // Temporaries are named after the target, then ".tmp-", the writer's process id and a number.
    // This one holds "ne", the first part of "new".
    ASSERT_TRUE(File::WriteAllText(At(left), "ne"));

    EXPECT_EQ(File::ReadAllText(At("save.json")), "old");
    // The leftover ends in "-0" and not in ".json", so a listing by extension does not pick it up
    // even before it is swept.
    EXPECT_EQ(Names(folder.Path(), "*.json"), std::vector<std::string>{"save.json"});
    // Nothing sweeps on reading; the next write to the same target is what removes the leftover.
    ASSERT_TRUE(File::WriteAllText(At("save.json"), "new"));
    EXPECT_EQ(File::ReadAllText(At("save.json")), "new");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(FileTest, TheSweepRemovesOnlyThisFilesTemporariesThatNoRunningWriteHolds) {
    const std::string ended = std::to_string(EndedProcessId());
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());  // running: its write may be in progress
    // Both names have the full form for this target. The second carries the id of this very
    // process, so a live process id alone is not enough to keep a temporary.
    const std::vector<std::string> gone = {
        "save.json.tmp-" + ended + "-3",
        "save.json.tmp-" + self + "-999999"};  // an earlier process of our id
    // Each name fails a different condition: a process that still runs, another target, no process
    // id and number after ".tmp-", a last part that is not a number, and no ".tmp-" at all.
    const std::vector<std::string> kept = {"save.json.tmp-" + parent + "-1", "other.json.tmp-" + ended + "-1",
                                           "save.json.tmp-old", "save.json.tmp-" + ended + "-x",
                                           "save.json.bak"};
    for (const auto& name : gone) ASSERT_TRUE(File::WriteAllText(At(name), "partial"));
    for (const auto& name : kept) ASSERT_TRUE(File::WriteAllText(At(name), "partial"));

    ASSERT_TRUE(File::WriteAllText(At("save.json"), "new"));
    std::vector<std::string> expected = kept;
    expected.push_back("save.json");
    // ListFiles returns names in sorted order, so the expected list must be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
}

TEST_F(FileTest, WritesKilledAtRandomLeaveAWholeFileAndNothingBehindOnceWrittenAgain) {
    // A file filled with a single letter makes a torn write easy to spot, and 256 KiB gives the
    // kill time to land inside one.
    const std::string old(256 * 1024, 'o');
    ASSERT_TRUE(File::WriteAllText(At("save.dat"), old));
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t writer = ::fork();
        // The child writes in an endless loop and never gets back to the test framework; the
        // SIGKILL from the parent is its only way out.
        if (writer == 0) {
            const std::string text(256 * 1024, static_cast<char>('a' + kill % 26));
            for (;;) File::WriteAllText(At("save.dat"), text);
        }
        // The delay runs from 1 to 7 ms, so the kills fall at different points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + kill % 7));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The writer has been reaped by now, so nothing changes the file during the read. Whether
        // it holds this round's letter or an earlier one is left open; it only has to be whole.
        const auto text = File::ReadAllText(At("save.dat"));
        ASSERT_TRUE(text.has_value());
        ASSERT_EQ(text->size(), old.size());
        EXPECT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "a torn file";
    }
    // The writers killed above may have left temporaries behind. They have all ended, so this one
    // write has to clear them all.
    ASSERT_TRUE(File::WriteAllText(At("save.dat"), "new"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FileTest, ConcurrentWritersEachLeaveAWholeFile) {
    // Eight threads with 20 rounds each make 160 writes to one path, all under the same process
    // id.
    constexpr int kWriters = 8;
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            // Every writer has its own letter, 'a' to 'h', and the same length, so mixed content
            // shows as a second letter and not as a changed size.
            const std::string text(4096, static_cast<char>('a' + i));
            for (int round = 0; round < 20; ++round)
                if (!File::WriteAllText(At("cache.dat"), text)) ++failures;
        });
    for (auto& writer : writers) writer.join();

    // A sweep that removed the temporary of another thread still at work would make that thread's
    // rename fail and be counted here.
    EXPECT_EQ(failures, 0);
    // Which writer comes last is up to the scheduler, so the check accepts any letter as long as
    // it fills the file.
    const auto text = File::ReadAllText(At("cache.dat"));
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), 4096u);
    EXPECT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "bytes of two writers mixed";
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"cache.dat"});
}

TEST_F(FileTest, DeletingWhatIsMissingSucceedsAndFoldersGoRecursively) {
    // The goal of a delete is that the path is gone, so a missing one counts as success and logs
    // nothing that the test has to expect.
    EXPECT_TRUE(File::Delete(At("never-there.json")));
    EXPECT_TRUE(File::DeleteDirectory(At("never-there")));

    ASSERT_TRUE(File::CreateDirectory(At("a/b/c")));
    ASSERT_TRUE(File::WriteAllText(At("a/b/c/f.txt"), "x"));
    ASSERT_TRUE(File::WriteAllText(At("a/g.txt"), "x"));
    log.ExpectError("it is a folder");
    // Delete handles single files and refuses a folder, leaving it for DeleteDirectory, which
    // takes the whole tree.
    EXPECT_FALSE(File::Delete(At("a")));
    EXPECT_TRUE(File::DeleteDirectory(At("a")));
    EXPECT_FALSE(File::Exists(At("a")));

    ASSERT_TRUE(File::WriteAllText(At("h.txt"), "x"));
    EXPECT_TRUE(File::Delete(At("h.txt")));
    EXPECT_FALSE(File::FileExists(At("h.txt")));
}

TEST_F(FileTest, CreateDirectoryMakesParentsAndExistsTellsFilesFromFolders) {
    ASSERT_TRUE(File::CreateDirectory(At("x/y/z")));
    EXPECT_TRUE(File::CreateDirectory(At("x/y/z"))) << "an existing folder is success";
    ASSERT_TRUE(File::WriteAllText(At("x/file"), "1"));

    EXPECT_TRUE(File::DirectoryExists(At("x/y/z")));
    EXPECT_FALSE(File::FileExists(At("x/y/z")));
    EXPECT_TRUE(File::FileExists(At("x/file")));
    EXPECT_FALSE(File::DirectoryExists(At("x/file")));
    EXPECT_TRUE(File::Exists(At("x/file")));
    EXPECT_TRUE(File::Exists(At("x/y")));
    EXPECT_FALSE(File::Exists(At("x/none")));

    log.ExpectError("cannot create folder");
    // x/file is a regular file, so no folder can be made below it.
    EXPECT_FALSE(File::CreateDirectory(At("x/file/below")));
}

TEST_F(FileTest, CopyOverwritesOnlyWhenAsked) {
    ASSERT_TRUE(File::WriteAllText(At("from.txt"), "source"));
    // Without permission to overwrite, a copy still succeeds as long as the target does not exist.
    ASSERT_TRUE(File::Copy(At("from.txt"), At("to.txt"), false));
    EXPECT_EQ(File::ReadAllText(At("to.txt")), "source");

    ASSERT_TRUE(File::WriteAllText(At("kept.txt"), "kept"));
    log.ExpectError("overwriting was not asked for");
    EXPECT_FALSE(File::Copy(At("from.txt"), At("kept.txt"), false));
    EXPECT_EQ(File::ReadAllText(At("kept.txt")), "kept");
    ASSERT_TRUE(File::Copy(At("from.txt"), At("kept.txt"), true));
    EXPECT_EQ(File::ReadAllText(At("kept.txt")), "source");

    log.ExpectError("cannot read");
    EXPECT_FALSE(File::Copy(At("absent.txt"), At("other.txt"), true));
    // A source that cannot be read must not leave an empty target behind.
    EXPECT_FALSE(File::Exists(At("other.txt")));
}

TEST_F(FileTest, ReadingMissingFilesOrFoldersGivesNothingAndOneErrorEach) {
    log.ExpectError("cannot read");
    EXPECT_FALSE(File::ReadAllText(At("absent.txt")).has_value());
    EXPECT_FALSE(File::ReadAllBytes(folder.Path()).has_value());
    // One expected fragment covers both errors; the count makes sure that each failed read logged
    // its own.
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot read"), 2);
}

TEST_F(FileTest, LastWriteTimeIsInTicksSinceYearOne) {
    // Midnight UTC at the start of 2024, in ticks of 100 ns.
    constexpr std::int64_t kNewYear2024 = 638396640000000000;
    ASSERT_TRUE(File::WriteAllText(At("t.txt"), "x"));
    const auto written = File::GetLastWriteTimeUtc(At("t.txt"));
    ASSERT_TRUE(written.has_value());
    // The system clock counts from 1970, so microseconds are multiplied by 10 to get ticks and the
    // ticks up to 1970 are added.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                             .count() *
                         10 +
                     Clock::kUnixEpochTicks;
    // A minute of slack absorbs the time between the write and this reading, and file systems that
    // store coarse times.
    EXPECT_LT(std::abs(now - *written), 60 * Clock::kTicksPerSecond);

    // The extra 1234567 ticks are 0.1234567 s, so a time rounded to seconds, milliseconds or
    // microseconds would not read back equal.
    ASSERT_TRUE(File::SetLastWriteTimeUtc(At("t.txt"), kNewYear2024 + 1234567));
    EXPECT_EQ(File::GetLastWriteTimeUtc(At("t.txt")), kNewYear2024 + 1234567);
    // 15 ticks before 1970 are -1500 ns. POSIX times keep the nanosecond part non-negative, so
    // this becomes -1 s plus 999998500 ns; rounding toward zero would get it wrong.
    ASSERT_TRUE(File::SetLastWriteTimeUtc(At("t.txt"), Clock::kUnixEpochTicks - 15));  // before 1970
    EXPECT_EQ(File::GetLastWriteTimeUtc(At("t.txt")), Clock::kUnixEpochTicks - 15);

    log.ExpectError("cannot read the time");
    EXPECT_FALSE(File::GetLastWriteTimeUtc(At("absent")).has_value());
}

TEST_F(FileTest, StreamReadsInPiecesAndReportsPositionAndLength) {
    ASSERT_TRUE(File::WriteAllText(At("s.bin"), "0123456789"));
    FileStream stream;
    ASSERT_TRUE(stream.Open(At("s.bin")));
    EXPECT_EQ(stream.Length(), 10);

    std::uint8_t buffer[4] = {};
    // The size of the buffer sets how much is asked for, here 4 bytes, and the position moves on
    // by what was read.
    EXPECT_EQ(stream.Read(buffer), 4u);
    EXPECT_EQ(std::string(buffer, buffer + 4), "0123");
    EXPECT_EQ(stream.Position(), 4);
    // From position 8 only two of the ten bytes remain, so the next read returns 2 and the one
    // after it 0, which marks the end.
    ASSERT_TRUE(stream.Seek(8));
    EXPECT_EQ(stream.Read(buffer), 2u) << "a short read only at the end";
    EXPECT_EQ(std::string(buffer, buffer + 2), "89");
    EXPECT_EQ(stream.Read(buffer), 0u);
    // Seeking past the length is refused and leaves the position at 10, where the last read ended.
    EXPECT_FALSE(stream.Seek(11));
    EXPECT_EQ(stream.Position(), 10);

    FileStream moved = std::move(stream);
    // The move hands the open file over, and the source has to report itself closed so that the
    // two do not share it.
    EXPECT_FALSE(stream.IsOpen());
    ASSERT_TRUE(moved.Seek(0));
    EXPECT_EQ(moved.Read(buffer), 4u);

    log.ExpectError("cannot open");
    FileStream missing;
    EXPECT_FALSE(missing.Open(At("absent.bin")));
    // A stream whose Open failed can still be asked: it reads 0 bytes and has length 0.
    EXPECT_EQ(missing.Read(buffer), 0u);
    EXPECT_EQ(missing.Length(), 0);
}

// The test seam tells every step of a write and of a delete, in order, with the target path.
TEST_F(FileTest, TheStepHookSeesEveryStepOfWritesCopiesAndDeletes) {
    ASSERT_TRUE(File::WriteAllText(At("source.txt"), std::string(200 * 1024, 'x')));
    std::vector<std::string> seen;
    // Installed after source.txt is written, so that write is not recorded. Returning true lets
    // the operation go on; false stops it at that step. The lambda refers to the local list, so it
    // must be removed before the test returns.
    File::SetStepHookForTests([&](FileStep step, const std::string& path) {
        seen.push_back(std::string(ToString(step)) + " " + Path::GetFileName(path));
        return true;
    });
    ASSERT_TRUE(File::WriteAllText(At("a.txt"), "new"));
    ASSERT_TRUE(File::Copy(At("source.txt"), At("b.txt"), false));
    ASSERT_TRUE(File::Delete(At("a.txt")));
    ASSERT_TRUE(File::Delete(At("missing.txt")));  // still one step, so every run counts the same
    File::ResetForTests();
    // The order is what makes a write durable: the data is flushed before the rename gives it the
    // real name, and the folder is synced afterwards so that the rename itself lasts.
    const std::vector<std::string> write = {"TemporaryCreated", "HalfWritten", "AllWritten",
                                            "FlushedAndClosed", "Renamed",     "FolderSynced"};
    std::vector<std::string> expected;
    // A copy passes through the same six steps as a write, and reading its source adds none. With
    // one step per delete, 14 entries are expected.
    for (const char* name : {"a.txt", "b.txt"})
        for (const std::string& step : write) expected.push_back(step + " " + name);
    expected.push_back("Deleted a.txt");
    expected.push_back("Deleted missing.txt");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(File::ReadAllText(At("b.txt"))->size(), 200u * 1024u);
}

// A stop before the rename keeps the old file and leaves no temporary; from the rename on the new file is
// in place, and the call still reports the failure it was asked for.
TEST_F(FileTest, AStopAtEachStepFailsTheWriteAndKeepsOneWholeFile) {
    log.AllowError("stopped by the test hook");
    // Counts through the numeric values of FileStep, so they have to follow the order in which a
    // write takes its steps.
    for (int stopAt = 0; stopAt <= static_cast<int>(FileStep::FolderSynced); ++stopAt) {
        SCOPED_TRACE(ToString(static_cast<FileStep>(stopAt)));
        // Written again in each round because the later rounds leave "new" behind, and before the
        // hook is set so that this write is not stopped.
        ASSERT_TRUE(File::WriteAllText(At("f.txt"), "old content"));
        File::SetStepHookForTests(
            [&](FileStep step, const std::string&) { return static_cast<int>(step) != stopAt; });
        EXPECT_FALSE(File::WriteAllText(At("f.txt"), "new"));
        File::ResetForTests();
        // For Renamed and FolderSynced the call returns false although the new content is in
        // place, so a failed write does not prove that the old content is still there.
        const bool renamed = stopAt >= static_cast<int>(FileStep::Renamed);
        EXPECT_EQ(File::ReadAllText(At("f.txt")), renamed ? "new" : "old content");
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"f.txt"});
    }
}

TEST_F(FileTest, AnInjectedFailureFailsOnlyTheNextWriteOrDelete) {
    log.ExpectError("a failure was injected");
    ASSERT_TRUE(File::WriteAllText(At("f.txt"), "old"));
    // The injected failure is used up by one operation: the write to f.txt fails and the one to
    // g.txt right after it succeeds.
    File::FailNextWriteForTests();
    EXPECT_FALSE(File::WriteAllText(At("f.txt"), "new"));
    EXPECT_TRUE(File::WriteAllText(At("g.txt"), "next"));
    // The same switch also serves deletes, in spite of the name; the file must survive the failed
    // delete.
    File::FailNextWriteForTests();
    EXPECT_FALSE(File::Delete(At("f.txt")));
    EXPECT_EQ(File::ReadAllText(At("f.txt")), "old");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

struct CombineCase {
    const char* left;
    const char* right;
    const char* expected;
};

TEST(Path, CombineJoinsWithOneSlash) {
    // An empty side adds no slash, an existing slash is not doubled, and an absolute right side
    // replaces the left one.
    const CombineCase cases[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"a", "/b", "/b"},
        {"/", "b", "/b"},
        {"a/b", "c.json", "a/b/c.json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path::Combine(c.left, c.right), c.expected) << c.left << " + " << c.right;
    EXPECT_EQ(Path::Combine("root", "Lumora", "intro.mp4"), "root/Lumora/intro.mp4");
}

TEST(Path, NamePartsSplitAtTheLastSlashAndDot) {
    EXPECT_EQ(Path::GetFileName("a/b/save.json"), "save.json");
    EXPECT_EQ(Path::GetFileName("save.json"), "save.json");
    EXPECT_EQ(Path::GetFileName("a/b/"), "");
    // Only the part after the last dot counts as the extension, so save.tar.gz keeps its ".tar".
    EXPECT_EQ(Path::GetFileNameWithoutExtension("a/save.tar.gz"), "save.tar");
    // The dot belongs to the folder name, so the file has no extension.
    EXPECT_EQ(Path::GetExtension("a.b/save"), "");
    EXPECT_EQ(Path::GetExtension("a/save.json"), ".json");
    EXPECT_EQ(Path::GetDirectoryName("a/b/save.json"), "a/b");
    // The root keeps its slash, while a bare name has no folder and gives an empty string.
    EXPECT_EQ(Path::GetDirectoryName("/save.json"), "/");
    EXPECT_EQ(Path::GetDirectoryName("save.json"), "");
}

TEST(Path, SafeCombineRefusesEscapesAndAbsolutePaths) {
    testkit::LogCapture log;
    log.ExpectError("Path: refused");
    TemporaryFolder folder("path-test");
    ASSERT_TRUE(File::CreateDirectory(folder.Combine("inside")));
    const std::string outside = Path::GetDirectoryName(folder.Path());
    // The link lies inside the folder but points to its parent, so a check of the text alone would
    // accept inside/link/x.
    ASSERT_EQ(::symlink(outside.c_str(), folder.Combine("inside/link").c_str()), 0);

    // Besides paths that climb out, are absolute or follow the link, the list has "", "." and
    // "inside/..", which lead to the folder itself and are refused as well.
    for (const char* refused :
         {"../x", "/etc/x", "a/../../x", "", ".", "inside/..", "inside/link/x", "inside/../../"}) {
        EXPECT_FALSE(Path::SafeCombine(folder.Path(), refused).has_value()) << refused;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Path: refused"), 8);

    EXPECT_EQ(Path::SafeCombine(folder.Path(), "a/b.json"), folder.Combine("a/b.json"));
    // The result is the joined text as given: ".." is resolved for the check but stays in the
    // returned path.
    EXPECT_EQ(Path::SafeCombine(folder.Path(), "inside/../b.json"), folder.Combine("inside/../b.json"));
    EXPECT_TRUE(Path::SafeCombine(folder.Path() + "/", "..b.json").has_value()) << "dots in a name are fine";
}

TEST(Path, IsInsideComparesWholePartsOnly) {
    EXPECT_TRUE(Path::IsInside("/data/persistent", "/data/persistent/save.json"));
    // A folder does not count as being inside itself.
    EXPECT_FALSE(Path::IsInside("/data/persistent", "/data/persistent"));
    // A plain prefix comparison would accept this one, since "/data/persistent" also begins
    // "/data/persistent-old".
    EXPECT_FALSE(Path::IsInside("/data/persistent", "/data/persistent-old/save.json"));
    EXPECT_FALSE(Path::IsInside("/data/persistent", "/data/prefs/playerprefs.json"));
    // The ".." is resolved before comparing, which makes the second path /data/x.
    EXPECT_FALSE(Path::IsInside("/data/persistent/", "/data/persistent/../x"));
}

}  // namespace
}  // namespace engine
