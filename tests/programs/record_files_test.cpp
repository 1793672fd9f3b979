// Saving a character to disk and reading a record file back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "programs/record_files.h"
#include "programs/text_codec.h"
#include "rules/record.h"
#include "rules/build.h"
#include "rules/random_choices.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_folder.h"

namespace gen {
namespace {

using testing::TempFolder;

// Builds the same altered character on each call, since the source starts from the fixed seed 21;
// just the name differs, so tests can compare a loaded character with the one they saved.
Character saved_character(const char* name) {
    SeededSource source(21);
    Dice dice(source);
    RandomChoices choices;
    Character ch;
    build_character(ch, altergen_profile(), choices, dice);
    // Set after the build, so it replaces the built name without using a throw, and may hold
    // characters such as '/' that a file name cannot keep.
    ch.character_name = name;
    return ch;
}

// Reads in binary so that contents compare byte for byte. A file that cannot be opened gives "",
// the same as an empty one.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordFiles, TheNamePartOfAFileName) {
    // One '_' stands for each replaced byte: "../../" is six characters and gives six. The
    // fallback is for the empty name alone; a single blank still gives "_". The literal "Ren\x82"
    // "e" is split because the hex escape would otherwise take the 'e' as a further digit.
    const std::pair<const char*, const char*> cases[] = {
        {"Thorn Ironhand", "Thorn_Ironhand"}, {"../../etc/passwd", "______etc_passwd"}, {"a/b", "a_b"},
        {"Ren\x82" "e", "Ren_e"},              {"", "ALTERGEN"},                        {"x-y_z9", "x-y_z9"},
        {"..", "__"},                          {" ", "_"},
    };
    for (const auto& [name, part] : cases) EXPECT_EQ(file_name_part(name, "ALTERGEN"), part) << name;
}

TEST(RecordFiles, ThreeFilesNeverOverwritten) {
    TempFolder dir;
    const Character ch = saved_character("Mira/..");
    // With one time and one name, the later save meets the first one's file names and must find
    // others.
    const std::time_t when = 1798145100;   // the same second for every save
    const RecordMeta meta{record_time(when), 21};
    // A file already there under the first name is kept as it is.
    const SavedCharacter first = save_character(dir.path(), ch, altergen_profile(), meta, when);
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(first.paths.size(), 3u);
    // Takes off ".json", five characters, to get the part that the three paths share.
    const std::string stem = first.paths[0].substr(0, first.paths[0].size() - 5);
    EXPECT_EQ(first.paths[1], stem + ".txt");
    EXPECT_EQ(first.paths[2], stem + ".md");
    // The '/' in "Mira/.." must not lead into another folder: the files lie directly in the given
    // one.
    EXPECT_EQ(std::filesystem::path(stem).parent_path(), dir.path());
    EXPECT_NE(stem.find("Mira___-"), std::string::npos) << stem;

    const std::string kept = file_text(first.paths[0]);
    // Occupies the number 2 for one of the three endings only. The next save must then skip 2 for
    // all three and take 3, so the files of one save keep a common stem.
    std::ofstream(stem + "-2.md") << "someone else's notes";
    const SavedCharacter second = save_character(dir.path(), ch, altergen_profile(), meta, when);
    ASSERT_EQ(second.error, "");
    EXPECT_EQ(second.paths[0], stem + "-3.json");
    EXPECT_EQ(file_text(first.paths[0]), kept);
    EXPECT_EQ(file_text(stem + "-2.md"), "someone else's notes");
    // Nothing half-written or temporary is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        ++files;
    }
    // Three files from the first save, the planted note, and three from the second.
    EXPECT_EQ(files, 7);

    Character read;
    RecordMeta read_meta;
    // Here nullopt means that loading succeeded. The name comes back as "Mira/..", from the record
    // and not from the altered file name.
    EXPECT_EQ(load_character(second.paths[0], altergen_profile(), read, read_meta), std::nullopt);
    EXPECT_TRUE(read == ch);
}

TEST(RecordFiles, AFolderThatCannotTakeFiles) {
    TempFolder dir;
    // A plain file stands where a folder is wanted: nothing can be made below it, and it cannot
    // serve as the folder itself.
    std::ofstream(dir / "plain") << "a file";
    EXPECT_NE(prepare_save_folder(dir / "plain/sub"), std::nullopt);
    EXPECT_NE(prepare_save_folder(dir / "plain"), std::nullopt);
    EXPECT_NE(prepare_save_folder(""), std::nullopt);
    // A missing folder is made, with its parents.
    EXPECT_EQ(prepare_save_folder(dir / "new/deeper"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/deeper"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "new/deeper"));
}

TEST(RecordFiles, AFailedWriteIsReportedAndLeavesNothing) {
    TempFolder dir;
    const std::string gone = dir / "gone";
    ASSERT_EQ(prepare_save_folder(gone), std::nullopt);
    // Takes the folder away after it was accepted, so the fault first shows during the save. This
    // remove throws on a folder that is not empty, so it also relies on the preparation leaving
    // nothing inside.
    std::filesystem::remove(gone);
    const SavedCharacter saved = save_character(gone, saved_character("Bo"), altergen_profile(), {record_time(0), 1}, 0);
    EXPECT_TRUE(saved.paths.empty());
    EXPECT_NE(saved.error.find("cannot write"), std::string::npos) << saved.error;
}

TEST(RecordFiles, LoadingNamesTheFileAndTheFault) {
    TempFolder dir;
    Character ch;
    RecordMeta meta;
    const std::optional<std::string> missing = load_character(dir / "none.json", humangen_profile(), ch, meta);
    ASSERT_TRUE(missing);
    // The '/' binds before the '+', so the message is the full path followed by the reason.
    EXPECT_EQ(*missing, dir / "none.json" + ": cannot be read: No such file or directory");

    // Well-formed JSON with an unsupported version, so the message must name the field after the
    // file. The rfind from position 0 checks a prefix only.
    std::ofstream(dir / "broken.json") << "{\"format\": \"chargen-character\", \"version\": 7}";
    const std::optional<std::string> broken = load_character(dir / "broken.json", humangen_profile(), ch, meta);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->rfind(dir / "broken.json: version: ", 0), 0u) << *broken;

    // 2 << 20 is 2,097,152 blanks. They are no JSON either, so the words "too large" show that the
    // size was what refused the file.
    std::ofstream(dir / "large.json") << std::string(2 << 20, ' ');
    const std::optional<std::string> large = load_character(dir / "large.json", humangen_profile(), ch, meta);
    ASSERT_TRUE(large);
    EXPECT_NE(large->find("too large"), std::string::npos) << *large;
}

// A record given as a pipe is read when a program writes it, however slowly,
// within the time limit; a pipe that nothing writes to, one that does not
// end, and a device are refused at once or at the limit, never waited on
// for ever.
TEST(RecordFiles, LoadingFromAPipe) {
    TempFolder dir;
    const Character ch = saved_character("Pip");
    const std::string record = record_json(ch, altergen_profile(), {record_time(0), 1}, utf8_codec()).dump(2);
    const std::string pipe = dir / "pipe.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Character read;
    RecordMeta meta;
    const auto start = std::chrono::steady_clock::now();
    // No one has opened the fifo for writing. The limit is 20 seconds, and the check below allows
    // 10 for both calls, so waiting out the limit would fail the test.
    EXPECT_EQ(load_character(pipe, altergen_profile(), read, meta, 20000), pipe + ": is a pipe that nothing writes to");
    EXPECT_EQ(load_character("/dev/null", altergen_profile(), read, meta), "/dev/null: is neither a file nor a pipe");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "waited on a pipe without a writer";

    // A pipe as a shell's "<(jq . x.json)" gives it: its writer written in
    // two parts, the second a moment later.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const std::string given = "/dev/fd/" + std::to_string(fds[0]);
    // The pause leaves the pipe open with 100 bytes of the record in it, so a reader that took a
    // short read for the end would get broken JSON. Closing fds[1] is what gives the reader its
    // end of file.
    std::thread slow([&] {
        EXPECT_EQ(write(fds[1], record.data(), 100), 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto rest = static_cast<ssize_t>(record.size() - 100);
        EXPECT_EQ(write(fds[1], record.data() + 100, record.size() - 100), rest);
        close(fds[1]);
    });
    EXPECT_EQ(load_character(given, altergen_profile(), read, meta, 20000), std::nullopt);
    slow.join();
    // Closed after the join, so the pipe keeps a reader while the thread is still writing.
    close(fds[0]);
    EXPECT_TRUE(read == ch);

    // A writer that never ends: refused at the time limit.
    int never[2];
    ASSERT_EQ(pipe2(never, O_CLOEXEC), 0);
    // The 100 bytes fit in the pipe's buffer, so this write returns without a reader. never[1]
    // stays open during the load, so no end of file can arrive before the 200 ms are over.
    EXPECT_EQ(write(never[1], record.data(), 100), 100);
    const std::string open_pipe = "/dev/fd/" + std::to_string(never[0]);
    EXPECT_EQ(load_character(open_pipe, altergen_profile(), read, meta, 200),
              open_pipe + ": is a pipe that did not end within 200 ms (the time limit)");
    close(never[0]);
    close(never[1]);
}

}  // namespace
}  // namespace gen
