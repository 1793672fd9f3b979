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

// A sheet as the PC's printer gets it: line by line (longer than a
// kilobyte in all), then the form feed with its line end.
const std::string kLine = std::string(99, 'x') + "\r\n";
constexpr int kLines = 15;
std::string spooled_sheet() {
    std::string sheet;
    for (int i = 0; i < kLines; ++i) sheet += kLine;
    return sheet + "\f";
}

struct Printed {
    bool ok;
    std::vector<std::string> reasons;
};

// Prints one sheet, stopping at the first output that fails.
Printed print_into(const std::string& path, int time_limit_ms) {
    pc::TestHost underneath;
    Printed printed{true, {}};
    FilePrinterHost printer(underneath, path, [&](const std::string& reason) { printed.reasons.push_back(reason); },
                            time_limit_ms);
    const pc::Screen screen{};
    for (int i = 0; i < kLines && printed.ok; ++i) printed.ok = printer.print(screen, kLine);
    if (printed.ok) printed.ok = printer.print(screen, "\f\r\n");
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
    EXPECT_EQ(read, spooled_sheet());   // one sheet, at one opening of the pipe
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
    // Without the limit the next sheet is printed whole.
    EXPECT_TRUE(print_into(path, 200).ok);
    EXPECT_EQ(file_text(path), "earlier" + spooled_sheet());
}

}  // namespace
}  // namespace gen
