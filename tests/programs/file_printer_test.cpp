// A printer that is a file (--print-to): a pipe without a reader, or one
// whose reader comes late, and a file past the size limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "programs/file_printer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

using testing::TempFolder;

// A sheet of the PC's printer: longer than a kilobyte, ending at its form feed.
const std::string kSheet = std::string(1500, 'x') + "\r\n\f\r\n";
const std::string kSpooled = std::string(1500, 'x') + "\r\n\f";

struct Printed {
    bool ok;
    std::vector<std::string> reasons;
};

Printed print_into(const std::string& path, int time_limit_ms) {
    pc::TestHost underneath;
    Printed printed{false, {}};
    FilePrinterHost printer(underneath, path, [&](const std::string& reason) { printed.reasons.push_back(reason); },
                            time_limit_ms);
    const pc::Screen screen{};
    printed.ok = printer.print(screen, kSheet);
    return printed;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FilePrinter, APipeWithoutAReaderFailsAtTheTimeLimit) {
    TempFolder dir;
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    const Printed printed = print_into(dir / "pipe", 200);
    EXPECT_FALSE(printed.ok);
    EXPECT_EQ(printed.reasons,
              std::vector<std::string>{"cannot write " + dir / "pipe" + ": nothing read the pipe within 200 ms (the time limit)"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(FilePrinter, APipeWhoseReaderComesLateGetsTheSheet) {
    TempFolder dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        read = file_text(pipe);   // until the printer closes its end
    });
    const Printed printed = print_into(pipe, 20000);
    reader.join();
    EXPECT_TRUE(printed.ok);
    EXPECT_TRUE(printed.reasons.empty());
    EXPECT_EQ(read, kSpooled);
}

// Past the file size limit (ulimit -f) a write fails with EFBIG, as the
// terminal's signal handlers make it for SIGXFSZ; the file keeps no part of
// the sheet.
TEST(FilePrinter, AFileAtItsSizeLimitKeepsNoPartOfTheSheet) {
    TempFolder dir;
    const std::string path = dir / "sheets";
    std::ofstream(path) << "earlier";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Printed printed = print_into(path, 200);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, handler);
    EXPECT_FALSE(printed.ok);
    EXPECT_EQ(printed.reasons, std::vector<std::string>{"cannot write " + path + ": File too large"});
    EXPECT_EQ(file_text(path), "earlier");
}

}  // namespace
}  // namespace gen
