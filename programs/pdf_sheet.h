// The PDF sheet: the layout of forms/ handed to the PDF writer program
// (chargen-pdf, found beside this program or on PATH), which is started only
// when a PDF is asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/card_layout.h"
#include "forms/sheet_layout.h"
#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

inline constexpr const char* kPdfWriter = "chargen-pdf";

// The paper the system names: libpaper's PAPERSIZE, the file PAPERCONF
// names, /etc/papersize; A4 where none names A4 or Letter.
Paper system_paper();

// The layout of one sheet as the writer reads it: one line of JSON.
std::string layout_line(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, Paper paper);

// The layout of a page of stat cards (forms/card_layout.h) as the writer
// reads it: one line of JSON.
std::string card_page_line(const std::vector<CardCharacter>& characters, const GenotypeProfile& profile, Paper paper,
                           int per_page);

// The PDF of the sheets in `layout_lines`, or why there is none.
struct PdfBytes {
    std::string bytes;
    std::string error;
};
PdfBytes make_pdf(const std::string& layout_lines);

// A writer whose PDF goes straight to a file descriptor, fed a sheet at a
// time (a batch).
class PdfStream {
public:
    // The reason in error() when the writer cannot be started.
    explicit PdfStream(int out_fd);
    ~PdfStream();
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;

    bool add(const std::string& layout_line);
    // Waits for the writer; false (with error()) when it failed.
    bool finish();
    const std::string& error() const { return error_; }

private:
    int input_ = -1;
    int pid_ = -1;
    std::string error_;
};

}  // namespace gen
