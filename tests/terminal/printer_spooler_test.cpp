#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/printer_spooler.h"
#include "tests/support/temp_folder.h"

namespace term {
namespace {

// A directory with a fake `lp`; each job it takes is kept as job0, job1, ...
class SpoolerTest : public ::testing::Test {
protected:

    void fake_lp(const std::string& body, mode_t mode = 0755) {
        const std::string path = dir_ + "/lp";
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
    };
    const Case cases[] = {
        {"no spooler", "", 0755},
        {"not executable", "cat > /dev/null", 0644},
        {"non-zero exit", "cat > /dev/null; exit 1", 0755},
        {"refuses at once (no destination)", "echo 'lp: Error - no default destination' >&2; exit 1", 0755},
        {"killed", "kill -9 $$", 0755},
        // Success claimed without taking the sheet: whenever it ends, the
        // bytes it left in the pipe give it away.
        {"ends well without reading", "exit 0", 0755},
        {"ends well after one line", "read line; exit 0", 0755},
    };
    for (const Case& c : cases) {
        unlink((dir_ + "/lp").c_str());
        if (!c.script.empty()) fake_lp(c.script, c.mode);
        PrinterSpooler spooler(settings());
        EXPECT_FALSE(send_lines(spooler, {"\r\n", "Line\r\n", "\f\r\n"})) << c.what;
    }
}

TEST_F(SpoolerTest, ASpoolerThatNeverEndsIsAFailureAfterTheTimeout) {
    fake_lp("exec sleep 1000");
    PrinterSpooler spooler(settings(200));
    EXPECT_FALSE(send_lines(spooler, {"Line\r\n", "\f\r\n"}));
    ASSERT_FALSE(jobs_seen_.empty());
    EXPECT_EQ(jobs_seen_.back(), -1);   // the job was ended, not left behind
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
