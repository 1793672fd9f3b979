/*
 * Tells from the start of a file whether it holds an array, JSON Lines or one record, and reports
 * a verdict for what it finds. The form is decided while reading, and the same Input is then
 * handed on with its text still holding what was read: a pipe cannot be rewound, so nothing may be
 * dropped before the form is known. One Report is shared by the whole run; it prints the lines and
 * keeps the worst verdict, which becomes the exit status.
 */
#include "programs/verify_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "programs/record_files.h"
#include "programs/text_codec.h"
#include "rules/record.h"
#include "rules/plain_json.h"
#include "rules/verification.h"

namespace gen {
namespace {

// One record's text is at most kLargestRecordBytes, as --show takes it; a
// whole array of them, which is read at once, may be larger. JSON Lines are
// read line by line, however long.
constexpr std::size_t kLargestArray = std::size_t{256} << 20;

// Owns the descriptor and closes it when it goes out of scope, so verify_file can return early
// anywhere. Copying is ruled out because two owners would close the same descriptor.
class Input {
public:
    explicit Input(int fd) : fd_(fd) {}
    ~Input() {
        if (fd_ >= 0) close(fd_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    std::string text;
    // Set at the end of the input and after a failed read alike; `error` stays 0 in the first case
    // and tells the two apart.
    bool ended = false;
    int error = 0;

    // Reads the next piece onto `text`; false at the end or after an error.
    bool more() {
        if (ended) return false;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            // A read interrupted by a signal is neither an end nor a failure, so it is tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            ended = true;
            return false;
        }
    }
    // Reads until `text` holds `at_least` bytes or the input ends.
    void fill(std::size_t at_least) {
        while (text.size() < at_least && more()) {
        }
    }

private:
    int fd_;
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Report {
public:
    explicit Report(std::FILE* out) : out_(out) {}
    // Label and text both pass through visible(), so a line feed in a file name cannot split the
    // one line a result gets.
    void line(const std::string& label, Verdict verdict, const std::string& text) {
        // The worst is not the largest number: a record that differs (1) outranks one that cannot
        // be verified (3), so worse() decides.
        worst_ = worse(worst_, verdict);
        std::fprintf(out_, "%s: %s\n", visible(label).c_str(), visible(text).c_str());
    }
    void record(const std::string& label, const Verification& v) { line(label, v.verdict, v.line); }
    int status() const { return static_cast<int>(worst_); }

private:
    std::FILE* out_;
    Verdict worst_ = Verdict::verified;
};

void verify_array(const std::string& path, Input& in, Report& report) {
    // One byte past the limit is enough to tell an array that is too large from one that just
    // fits.
    in.fill(kLargestArray + 1);
    if (in.text.size() > kLargestArray) {
        report.line(path, Verdict::not_a_record,
                    "is a JSON array of more than " + std::to_string(kLargestArray >> 20) + " MiB: write it as JSON Lines (--format jsonl)");
        return;
    }
    Json records;
    if (const std::optional<RecordError> e = parse_record_text(in.text, records)) {
        report.line(path, Verdict::not_a_record, e->reason);
        return;
    }
    // The loop below does nothing for an empty list; without this line the file would pass in
    // silence with status 0. Array labels count from 0, line labels from 1.
    if (records.empty()) report.line(path, Verdict::not_a_record, "is an empty list: no record to verify");
    const TextCodec& codec = utf8_codec();
    for (std::size_t i = 0; i < records.size(); ++i)
        report.record(path + "[" + std::to_string(i) + "]", verify_record(records[i], codec));
    free_json(records);
}

void verify_lines(const std::string& path, Input& in, Report& report) {
    const TextCodec& codec = utf8_codec();
    std::size_t number = 0, from = 0;
    for (;;) {
        const std::size_t end = in.text.find('\n', from);
        if (end == std::string::npos) {
            // Finished lines are dropped and the unfinished tail moves to the front, so memory
            // does not grow with the file. With "A\nB\nC" read, A and B are verified, then "C"
            // alone is kept and the next piece is appended to it.
            in.text.erase(0, from);
            from = 0;
            if (in.text.size() > kLargestRecordBytes) {
                // `number` counts finished lines, so the one still being read is the next.
                report.line(path + ":" + std::to_string(number + 1), Verdict::not_a_record,
                            "is a line of more than " + std::to_string(kLargestRecordBytes) + " bytes, too long for a record");
                return;
            }
            if (in.more()) continue;
        }
        const std::size_t stop = end == std::string::npos ? in.text.size() : end;
        const std::string_view line = std::string_view(in.text).substr(from, stop - from);
        // Blank lines are counted though not verified, which keeps the labels equal to the line
        // numbers in the file.
        ++number;
        if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            report.record(path + ":" + std::to_string(number), verify_record_text(line, codec));
        // No line feed here means the input has ended and this was its last line, perhaps empty.
        if (end == std::string::npos) return;
        from = end + 1;
    }
}

void verify_file(const std::string& path, Report& report) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report.line(path, Verdict::not_a_record, std::string("cannot be read: ") + std::strerror(errno));
        return;
    }
    Input in(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        report.line(path, Verdict::not_a_record, "is neither a file nor a pipe");
        return;
    }
    std::size_t first = std::string::npos;
    // Reads on until a non-blank byte turns up, as the blanks may fill more than one piece. They
    // stay in the text, so verify_lines counts leading empty lines too.
    while (first == std::string::npos) {
        for (std::size_t i = 0; i < in.text.size() && first == std::string::npos; ++i)
            if (!blank(in.text[i])) first = i;
        if (first == std::string::npos && !in.more()) break;
    }
    if (in.error != 0) {
        report.line(path, Verdict::not_a_record, std::string("cannot be read: ") + std::strerror(in.error));
        return;
    }
    if (first == std::string::npos) {
        report.line(path, Verdict::not_a_record, "is not JSON: the file is empty");
        return;
    }
    if (in.text[first] == '[') {
        verify_array(path, in, report);
        return;
    }
    // JSON Lines when the first line is a whole value and another follows;
    // else one record, which may span lines.
    while (in.text.find('\n', first) == std::string::npos && in.text.size() <= kLargestRecordBytes && in.more()) {
    }
    const std::size_t end = in.text.find('\n', first);
    if (end != std::string::npos) {
        Json value;
        // parse_record_text returns an error or nothing, so "not" means the line parsed. The line
        // feed after it is enough: a one-line record that ends in one is reported as "FILE:1",
        // while a record whose first line is just "{" fails here and is read whole below.
        const bool whole_line = !parse_record_text(std::string_view(in.text).substr(0, end), value);
        if (whole_line) {
            verify_lines(path, in, report);
            return;
        }
    }
    in.fill(kLargestRecordBytes + 1);
    if (in.text.size() > kLargestRecordBytes) {
        report.line(path, Verdict::not_a_record, "is more than " + std::to_string(kLargestRecordBytes) + " bytes, too large for a record");
        return;
    }
    report.record(path, verify_record_text(in.text, utf8_codec()));
}

}  // namespace

// A file that cannot be used gets its line and the next one is still tried; the status covers them
// all.
int verify_files(const std::vector<std::string>& paths, std::FILE* out) {
    Report report(out);
    for (const std::string& path : paths) verify_file(path, report);
    std::fflush(out);
    return report.status();
}

}  // namespace gen
