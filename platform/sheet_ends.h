// The PC's printer ends each sheet with a form feed and then a line end. A
// host that makes a job of each sheet (a spooler's job, a sheet appended to a
// file, a page of the browser's print) ends it at the form feed, and the line
// end after it must not begin the next one. SheetEnds takes the printer's
// bytes as the program sends them and leaves that line end out, also when it
// comes with the next bytes.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class SheetEnds {
public:
    // `bytes` without a line end (CR LF, CR or LF) that follows a form feed,
    // in them or at the end of the bytes taken before.
    std::string take(std::string_view bytes);

private:
    bool after_form_feed_ = false;
};

}  // namespace pc
