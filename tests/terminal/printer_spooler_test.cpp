#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/printer_spooler.h"
#include "tests/support/temp_folder.h"

namespace term {
namespace {

// A directory with a fake `lp`; each job it takes is kept as job0, job1, ...
class SpoolerTest : public ::testing::Test {
protected:

    void fake_lp(const std::string& body, mode_t mode = 0755) { fake_program("lp", body, mode); }
    // lpstat: how the spooler's status program answers; empty: there is none.
    void fake_lpstat(const std::string& body) {
        unlink((dir_ + "/lpstat").c_str());
        if (!body.empty()) fake_program("lpstat", body, 0755);
    }
    void fake_program(const std::string& name, const std::string& body, mode_t mode) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), mode);
    }
    // The usual fake: keeps what it reads, talks on both outputs, succeeds.
    void recording_lp() {
        fake_lp("i=0; while [ -e \"" + dir_ + "/job$i\" ]; do i=$((i+1)); done\n"
                "cat > \"" + dir_ + "/job$i\"\necho 'request id is fake-1'; echo 'lp: note' >&2");
    }
    std::string job(int n) const {
        std::ifstream in(dir_ + "/job" + std::to_string(n), std::ios::binary);
        if (!in) return "<none>";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    SpoolerSettings settings(int timeout_ms = 5000) {
        SpoolerSettings s;
        s.timeout_ms = timeout_ms;
        s.path = "/nonexistent:" + dir_;
        s.on_job = [this](pid_t pid) { jobs_seen_.push_back(pid); };
        s.on_outcome = [this](const std::string& line) { outcomes_.push_back(line); };
        return s;
    }
    bool send_lines(PrinterSpooler& spooler, const std::vector<std::string>& outputs) {
        for (const std::string& o : outputs)
            if (!spooler.send(o)) return false;
        return true;
    }

    gen::testing::TempFolder folder_{"spooler-test"};
    const std::string dir_ = folder_.path();
    std::vector<pid_t> jobs_seen_;
    std::vector<std::string> outcomes_;
};

TEST_F(SpoolerTest, EachSheetIsOneJobInUtf8EndingAtTheFormFeed) {
    recording_lp();
    PrinterSpooler spooler(settings());
    EXPECT_TRUE(send_lines(spooler, {"\r\n", "Name: Ren\x82\r\n", "\xc9\xcd\xbb\r\n", "\f\r\n"}));
    EXPECT_EQ(job(0), "\r\nName: Ren\u00e9\r\n\u2554\u2550\u2557\r\n\f");
    EXPECT_EQ(job(1), "<none>");   // the line end after the form feed starts no job
    ASSERT_EQ(jobs_seen_.size(), 2u);
    EXPECT_GT(jobs_seen_[0], 0);
    EXPECT_EQ(jobs_seen_[1], -1);

    // The next sheet is a job of its own, from its first (empty) line on,
    // also when the form feed and its line end come in one output with more.
    EXPECT_TRUE(send_lines(spooler, {"\r\n", "Second\r\n\f\r\nThird\r\n", "\f", "\r\n"}));
    EXPECT_EQ(job(1), "\r\nSecond\r\n\f");
    EXPECT_EQ(job(2), "Third\r\n\f");
    EXPECT_EQ(job(3), "<none>");
    // Each job that went out is told with lp's request id.
    EXPECT_EQ(outcomes_, std::vector<std::string>(3, "printed on fake as request-id 1"));
}

TEST_F(SpoolerTest, TheSpoolersOwnOutputGoesNowhere) {
    recording_lp();
    const std::string captured = dir_ + "/captured";
    fflush(stdout);
    fflush(stderr);
    const int saved_out = dup(1), saved_err = dup(2);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 1);
    dup2(file, 2);
    bool ok = false;
    {
        PrinterSpooler spooler(settings());
        ok = spooler.send("Sheet\r\n\f\r\n");
    }
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(file);
    close(saved_out);
    close(saved_err);
    EXPECT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(stat(captured.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

TEST_F(SpoolerTest, FailuresAreReported) {
    struct Case {
        const char* what;
        std::string script;   // empty: no lp at all
        mode_t mode;
        std::string outcome;  // why it failed
        std::string lpstat{}; // what lpstat -d does; empty: there is none
    };
    const std::string not_found = "printing failed: lp was not found on PATH (Debian's cups-client package has it)";
    const std::string unread = "printing failed: lp ended before it had read the whole sheet";
    const std::string hint = " (choose a printer with lpoptions -d NAME, or PRINTER=NAME for one run)";
    const std::string no_default = "echo 'no system default destination'";
    const Case cases[] = {
        {"no spooler", "", 0755, not_found},
        {"not executable", "cat > /dev/null", 0644, not_found},
        {"non-zero exit", "cat > /dev/null; exit 1", 0755, "printing failed: lp ended with status 1"},
        {"refuses at once (no destination)", "echo 'lp: Error - no default destination' >&2; exit 1", 0755,
         "printing failed: lp: Error - no default destination"
         " (choose a printer with lpoptions -d NAME, or PRINTER=NAME for one run)",
         no_default},
        {"its own message", "cat > /dev/null; printf 'lp: The printer or class does\\nnot exist.\\n' >&2; exit 1", 0755,
         "printing failed: lp: The printer or class does not exist."},
        {"killed", "kill -9 $$", 0755, "printing failed: lp was ended by signal 9 (Killed)"},
        // Success claimed without taking the sheet: whenever it ends, the
        // bytes it left in the pipe give it away.
        {"ends well without reading", "exit 0", 0755, unread},
        {"ends well after one line", "read line; exit 0", 0755, unread},
        {"ends well after one line, saying why", "read line; echo 'lp: enough' >&2", 0755, unread + ": lp: enough"},
        // Whether a printer is chosen is lpstat's to say, whatever lp's words
        // and their language: lp's words are passed on as they are.
        {"no destination, in German", "echo 'lp: Fehler - Kein voreingestelltes Ziel.' >&2; exit 1", 0755,
         "printing failed: lp: Fehler - Kein voreingestelltes Ziel." + hint, no_default},
        {"no destination, no words", "cat > /dev/null; exit 1", 0755, "printing failed: lp ended with status 1" + hint,
         no_default},
        {"a default destination is chosen", "echo 'lp: Error - no default destination' >&2; exit 1", 0755,
         "printing failed: lp: Error - no default destination", "echo 'system default destination: office'"},
        {"lpstat fails", "echo 'lp: Error - No default destination.' >&2; exit 1", 0755,
         "printing failed: lp: Error - No default destination.", no_default + "; exit 1"},
        {"lpstat never answers", "echo 'lp: Error - No default destination.' >&2; exit 1", 0755,
         "printing failed: lp: Error - No default destination.", "exec sleep 60"},
        // lpstat is read in the C locale, where its words are CUPS' English.
        {"lpstat in the C locale", "echo 'lp: Error - No default destination.' >&2; exit 1", 0755,
         "printing failed: lp: Error - No default destination." + hint,
         "if [ \"$LC_ALL\" = C ] && [ -z \"${LC_MESSAGES-}${LANG-}${LANGUAGE-}\" ]; then " + no_default +
             "; else echo 'keine systemvoreingestellten Ziele'; fi"},
    };
    // The user's own language, which lp keeps and lpstat must not.
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LANGUAGE", "de", 1);
    for (const Case& c : cases) {
        unlink((dir_ + "/lp").c_str());
        if (!c.script.empty()) fake_lp(c.script, c.mode);
        fake_lpstat(c.lpstat);
        outcomes_.clear();
        PrinterSpooler spooler(settings(c.lpstat.find("sleep") != std::string::npos ? 1000 : 5000));
        EXPECT_FALSE(send_lines(spooler, {"\r\n", "Line\r\n", "\f\r\n"})) << c.what;
        EXPECT_EQ(outcomes_, std::vector<std::string>{c.outcome}) << c.what;
    }
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
}

// lpstat is asked only when lp has refused a job.
TEST_F(SpoolerTest, TheStatusProgramIsAskedOnlyAfterARefusal) {
    recording_lp();
    fake_lpstat("touch '" + dir_ + "/asked'; echo 'no system default destination'");
    PrinterSpooler spooler(settings());
    EXPECT_TRUE(spooler.send("Sheet\r\n\f\r\n"));
    EXPECT_NE(access((dir_ + "/asked").c_str(), F_OK), 0);
    fake_lp("cat > /dev/null; exit 1");
    EXPECT_FALSE(spooler.send("Sheet\r\n\f\r\n"));
    EXPECT_EQ(access((dir_ + "/asked").c_str(), F_OK), 0);
}

// An lp that cannot be started (its interpreter is missing) says so, with
// the file and the system's reason.
TEST_F(SpoolerTest, ASpoolerThatCannotStartIsNamed) {
    std::ofstream(dir_ + "/lp") << "#!/nonexistent/sh\n";
    chmod((dir_ + "/lp").c_str(), 0755);
    PrinterSpooler spooler(settings());
    EXPECT_FALSE(spooler.send("Line\r\n\f"));
    EXPECT_EQ(outcomes_, std::vector<std::string>{"printing failed: cannot start " + dir_ + "/lp: No such file or directory"});
}

// What lp writes reaches the user's terminal later: it comes back without
// control codes, in one line of bounded length, however much lp writes.
TEST_F(SpoolerTest, TheSpoolersMessagesComeBackSafeAndShort) {
    fake_lp("cat > /dev/null; printf 'lp: \\033[2J\\033]0;title\\007bad\\r\\n' >&2; exit 2");
    PrinterSpooler spooler(settings());
    EXPECT_FALSE(spooler.send("Line\r\n\f"));
    EXPECT_EQ(outcomes_, std::vector<std::string>{"printing failed: lp: ^[[2J^[]0;title^Gbad"});

    outcomes_.clear();
    fake_lp("cat > /dev/null; yes 'lp: and again' | head -c 1000000 >&2; yes 'request id is x-1' | head -c 1000000; exit 1");
    EXPECT_FALSE(spooler.send("Line\r\n\f"));
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].rfind("printing failed: lp: and again lp: and again", 0), 0u) << outcomes_[0];
    EXPECT_LT(outcomes_[0].size(), 400u);
    EXPECT_EQ(outcomes_[0].substr(outcomes_[0].size() - 3), "...");
}

TEST(PrinterNotes, TheRequestIdIsTakenFromWhatLpSays) {
    const std::pair<const char*, const char*> cases[] = {
        {"request id is PRINTER-12 (1 file(s))\n", "printed on PRINTER as request-id 12"},
        {"request id is Office-Laser-3 (1 file(s))\n", "printed on Office-Laser as request-id 3"},
        {"lp: note\nrequest id is PDF-7 (0 file(s))", "printed on PDF as request-id 7"},
        {"request id is odd (1 file(s))\n", "printed as request-id odd"},
        {"request id is -5 (1 file(s))\n", "printed as request-id -5"},
        {"request id is X- (1 file(s))\n", "printed as request-id X-"},
        {"request id is \033[31mRed-1 (1 file(s))\n", "printed on ^[[31mRed as request-id 1"},
        {"request id is \n", "printed (lp gave no request id)"},
        {"", "printed (lp gave no request id)"},
        {"request id \033[2J\n", "printed (lp gave no request id)"},
    };
    for (const auto& [output, note] : cases) EXPECT_EQ(printed_note(output), note) << output;
}

TEST(PrinterNotes, TextFromOutsideIsMadeSafe) {
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const std::pair<std::string, std::string> cases[] = {
        {"plain words", "plain words"},
        {"  two\r\n\n lines\t \n", "two lines"},
        {"\033[31mred\x7f\x01", "^[[31mred^?^A"},
        {"caf\xc3\xa9 \xe2\x95\x94", "caf\xc3\xa9 \xe2\x95\x94"},   // é and a frame corner stay
        {"\xc2\x9b" "2J", "?2J"},                                 // a C1 control (CSI) does not
        {"bad \xff\xc3 end", "bad ?? end"},
        {std::string(1000, 'x'), std::string(300, 'x') + "..."},
        {std::string(300, 'y') + " \n", std::string(300, 'y')},
    };
    for (const auto& [text, safe] : cases) EXPECT_EQ(printable_text(text), safe) << text;
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(printable_text("caf\xc3\xa9"), "caf??");   // no UTF-8 in this locale
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(SpoolerTest, ASpoolerThatNeverEndsIsAFailureAfterTheTimeout) {
    fake_lp("exec sleep 1000");
    PrinterSpooler spooler(settings(200));
    EXPECT_FALSE(send_lines(spooler, {"Line\r\n", "\f\r\n"}));
    ASSERT_FALSE(jobs_seen_.empty());
    EXPECT_EQ(jobs_seen_.back(), -1);   // the job was ended, not left behind
    EXPECT_EQ(outcomes_, std::vector<std::string>{"printing failed: lp did not finish within 200 ms (the time limit)"});
}

// Also when it never reads the sheet, so that the pipe fills up.
TEST_F(SpoolerTest, ASpoolerThatNeverReadsIsAFailureAfterTheTimeout) {
    fake_lp("exec sleep 1000");
    PrinterSpooler spooler(settings(1000));
    EXPECT_FALSE(spooler.send(std::string(1 << 20, 'x')));
    EXPECT_EQ(outcomes_, std::vector<std::string>{"printing failed: lp did not finish within 1 second (the time limit)"});
}

// Whatever the spooler started ends with it at the time limit, rather than
// running on in the terminal.
TEST_F(SpoolerTest, TheWholeSpoolerGroupIsEndedAtTheTimeout) {
    fake_lp("sleep 1000 & echo $! > '" + dir_ + "/child'; wait");
    PrinterSpooler spooler(settings(300));
    EXPECT_FALSE(send_lines(spooler, {"Line\r\n", "\f\r\n"}));
    std::ifstream in(dir_ + "/child");
    pid_t child = 0;
    ASSERT_TRUE(in >> child);
    // Killed, it is reaped by whoever inherited it; until then it is a zombie.
    const auto running = [child] {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string pid, name, state;
        return stat >> pid >> name >> state && state != "Z";
    };
    for (int i = 0; i < 200 && running(); ++i) usleep(10000);
    EXPECT_FALSE(running()) << "the spooler's child still runs";
    kill(child, SIGKILL);
}

TEST_F(SpoolerTest, AFailedJobIsDroppedAndTheNextPrintingStartsAfresh) {
    // Fails on its first run only.
    fake_lp("if [ ! -e '" + dir_ + "/failed' ]; then touch '" + dir_ + "/failed'; exit 3; fi\n"
            "cat > '" + dir_ + "/job0'");
    PrinterSpooler spooler(settings());
    EXPECT_FALSE(send_lines(spooler, {"\r\n", "First\r\n", "\f\r\n"}));
    EXPECT_TRUE(send_lines(spooler, {"\r\n", "Again\r\n", "\f\r\n"}));
    EXPECT_EQ(job(0), "\r\nAgain\r\n\f");
}

}  // namespace
}  // namespace term
