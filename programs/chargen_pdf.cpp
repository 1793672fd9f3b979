// chargen-pdf: the character sheets' PDF writer. It reads sheet layouts
// (forms/sheet_layout.h, as JSON, one per line: a character's sheet, or a
// page of stat cards) on stdin and writes one PDF of all their pages on
// stdout: DejaVu Sans embedded once as subsets, the texts as real text, the
// play boxes as form fields. The generators run it when a PDF is asked for,
// so that PoDoFo costs their start nothing.
//
// The same layouts give the same bytes: the dates are the record's, and the
// file identifier, which PoDoFo makes from the time of writing, is replaced
// by one from the records as the last bytes leave (see TailPatch).
#include <podofo/podofo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <cstdarg>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
namespace pdf = PoDoFo;

constexpr const char* kProgram = "chargen-pdf";

// Passes the PDF to a file descriptor as it is made, holding back its last
// bytes: PoDoFo's file identifier is in the trailer, the last thing it
// writes, and is replaced there by the records' before it leaves. Memory
// stays flat however long the document. (PoDoFo's own devices for a file or
// a stream need to seek, which a pipe cannot.)
class TailPatch : public pdf::PdfOutputDevice {
public:
    explicit TailPatch(int fd) : fd_(fd) {}

    // Writes what is held, with the trailer's /ID set to `id` (32 hex digits).
    bool finish(const std::string& id) {
        const std::size_t at = held_.rfind("/ID[<");
        if (at != std::string::npos) {
            const std::size_t first = at + 5;
            const std::size_t second = held_.find('<', first);
            if (second != std::string::npos && held_.size() >= second + 33 && held_[first + 32] == '>') {
                held_.replace(first, 32, id);
                held_.replace(second + 1, 32, id);
            }
        }
        return send(held_.size());
    }

    size_t GetLength() const override { return total_; }
    size_t Tell() const override { return total_; }
    void Print(const char* format, ...) override {
        va_list args;
        va_start(args, format);
        const long n = PrintVLen(format, args);
        va_end(args);
        va_start(args, format);
        PrintV(format, n, args);
        va_end(args);
    }
    void PrintV(const char* format, long bytes, va_list args) override {
        std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.pop_back();
        Write(text.data(), text.size());
    }
    void Write(const char* buffer, size_t length) override {
        held_.append(buffer, length);
        total_ += length;
        if (held_.size() > kHeld + (1 << 16)) send(held_.size() - kHeld);
    }
    size_t Read(char*, size_t) override { return 0; }
    // PoDoFo steps back over the "endobj" it has just written to append a
    // stream's data there: the step is always within the bytes held.
    void Seek(size_t to) override {
        const std::size_t held_from = total_ - held_.size();
        if (to < held_from || to > total_) PODOFO_RAISE_ERROR(pdf::ePdfError_InternalLogic);
        held_.resize(to - held_from);
        total_ = to;
    }
    void Flush() override {}

private:
    static constexpr std::size_t kHeld = 4096;   // a trailer is some 150 bytes

    bool send(std::size_t n) {
        std::size_t sent = 0;
        while (sent < n && !failed_) {
            const ssize_t w = ::write(fd_, held_.data() + sent, n - sent);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) failed_ = true;
            else sent += static_cast<std::size_t>(w);
        }
        held_.erase(0, sent);
        return !failed_;
    }

    int fd_;
    std::string held_;
    std::size_t total_ = 0;
    bool failed_ = false;
};

pdf::PdfString utf8(const std::string& text) { return pdf::PdfString(reinterpret_cast<const pdf::pdf_utf8*>(text.c_str())); }

// "2026-12-24T21:05:00Z" as a PDF date, "D:20261224210500Z".
pdf::PdfString pdf_date(const std::string& iso) {
    std::string digits;
    for (const char c : iso)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() != 14) return pdf::PdfString("D:19700101000000Z");
    return pdf::PdfString(("D:" + digits + "Z").c_str());
}

// 128 bits from the layouts' own identifiers, in the order they came.
struct Identifier {
    std::uint64_t a = 14695981039346656037ull;
    std::uint64_t b = 0x9e3779b97f4a7c15ull;
    void add(const std::string& text) {
        for (const char c : text) {
            a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            b = (b ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
            b ^= b >> 31;
        }
    }
    std::string hex(const std::string& single) const {
        if (!single.empty()) {
            std::string upper = single;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upper;
        }
        char text[33];
        std::snprintf(text, sizeof text, "%016llX%016llX", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return text;
    }
};

class SheetWriter {
public:
    SheetWriter(pdf::PdfOutputDevice& device)
        : doc_(&device, pdf::ePdfVersion_1_7),
          regular_(font("DejaVuSans.ttf", false)),
          bold_(font("DejaVuSans-Bold.ttf", true)),
          form_(doc_.GetAcroForm(pdf::ePdfCreateObject, pdf::ePdfAcroFormDefaultAppearance_None)) {
        // The fields' font is the text's, named in the form's resources, so
        // that a reader draws what a player types with an embedded font.
        pdf::PdfObject* form = form_->GetObject();
        pdf::PdfDictionary fonts;
        fonts.AddKey(regular_->GetIdentifier(), regular_->GetObject()->Reference());
        pdf::PdfDictionary resources;
        resources.AddKey("Font", fonts);
        form->GetDictionary().AddKey("DR", resources);
        form->GetDictionary().AddKey("DA", pdf::PdfString(appearance(10).c_str()));
        form_->SetNeedAppearances(true);
    }

    void add(const json& layout, int number) {
        if (number == 1) first_ = layout;
        ids_.add(layout.value("document_id", ""));
        cards_ += layout.value("cards", 0);
        if (!covered_) {
            // Every letter a name may hold, so that the fields can show it.
            const std::string letters = layout.value("field_characters", "");
            const pdf::PdfString all = utf8(letters);
            regular_->AddUsedSubsettingGlyphs(all, static_cast<long>(all.GetCharacterLength()));
            covered_ = true;
        }
        const double width = layout.at("width").get<double>();
        const double height = layout.at("height").get<double>();
        for (const json& page_layout : layout.at("pages")) {
            pdf::PdfPage* page = doc_.CreatePage(pdf::PdfRect(0, 0, width, height));
            draw(page, page_layout, height);
            fields(page, page_layout, height, number);
        }
        ++sheets_;
    }

    // The metadata (from the first sheet), then the rest of the document.
    void close() {
        pdf::PdfInfo* info = doc_.GetInfo();
        const std::string author = first_.value("author", std::string(kProgram));
        if (sheets_ == 1) {
            info->SetTitle(utf8(first_.value("title", "")));
            info->SetSubject(utf8(first_.value("subject", "")));
            info->SetKeywords(utf8(first_.value("keywords", "")));
        } else {
            info->SetTitle(utf8(author + " characters"));
            // A page of cards is a layout of its own.
            info->SetSubject(utf8(cards_ > 0 ? std::to_string(cards_) + " characters on stat cards"
                                             : std::to_string(sheets_) + " character sheets"));
        }
        info->SetAuthor(utf8(author));
        info->SetCreator(utf8(author));
        info->SetProducer(utf8(std::string(kProgram) + " " + CHARGEN_VERSION + " (PoDoFo)"));
        const pdf::PdfString made = pdf_date(first_.value("made", ""));
        info->GetObject()->GetDictionary().AddKey("CreationDate", made);
        info->GetObject()->GetDictionary().AddKey("ModDate", made);
        doc_.Close();
    }

    std::string identifier() const { return ids_.hex(sheets_ == 1 ? first_.value("document_id", "") : ""); }

private:
    pdf::PdfFont* font(const char* file, bool bold) {
        const std::string path = std::string(CHARGEN_FONT_DIR) + "/" + file;
        // Identity encoding: every character of the font can be shown, and
        // only the glyphs used are embedded.
        pdf::PdfFont* f = doc_.CreateFontSubset(bold ? "DejaVu Sans Bold" : "DejaVu Sans", bold, false, false,
                                                new pdf::PdfIdentityEncoding(0, 0xffff, true), path.c_str());
        if (f == nullptr) throw std::runtime_error("cannot load the font " + path + " (Debian: fonts-dejavu-core)");
        return f;
    }

    std::string appearance(double size) const {
        return "/" + regular_->GetIdentifier().GetName() + " " + number(size) + " Tf 0 g";
    }
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }

    void draw(pdf::PdfPage* page, const json& layout, double height) {
        pdf::PdfPainter painter;
        painter.SetPage(page);
        painter.SetStrokingGray(0);
        painter.SetGray(0);
        for (const json& b : layout.at("boxes")) {
            painter.SetStrokeWidth(b.at("line_width").get<double>());
            const double h = b.at("height").get<double>();
            painter.Rectangle(b.at("x").get<double>(), height - b.at("y").get<double>() - h, b.at("width").get<double>(), h);
            painter.Stroke();
        }
        for (const json& l : layout.at("lines")) {
            painter.SetStrokeWidth(l.at("line_width").get<double>());
            painter.DrawLine(l.at("x1").get<double>(), height - l.at("y1").get<double>(), l.at("x2").get<double>(),
                             height - l.at("y2").get<double>());
        }
        for (const json& t : layout.at("texts")) {
            pdf::PdfFont* f = t.at("face") == "bold" ? bold_ : regular_;
            f->SetFontSize(static_cast<float>(t.at("size").get<double>()));
            painter.SetFont(f);
            const pdf::PdfString text = utf8(t.at("text").get<std::string>());
            double x = t.at("x").get<double>();
            const std::string align = t.at("align");
            if (align != "left") {
                const double w = f->GetFontMetrics()->StringWidth(text);
                x -= align == "right" ? w : w / 2;
            }
            painter.DrawText(x, height - t.at("y").get<double>(), text);
        }
        painter.FinishPage();
    }

    void fields(pdf::PdfPage* page, const json& layout, double height, int number) {
        for (const json& f : layout.at("fields")) {
            const double h = f.at("height").get<double>();
            pdf::PdfTextField field(page,
                                    pdf::PdfRect(f.at("x").get<double>(), height - f.at("y").get<double>() - h,
                                                 f.at("width").get<double>(), h),
                                    &doc_);
            std::string name = f.at("name");
            if (number > 1) {   // each sheet's boxes its own
                name += '-';      // (not "-" + ...: GCC 12 warns falsely at -O3)
                name += std::to_string(number);
            }
            field.SetFieldName(pdf::PdfString(name.c_str()));
            field.SetMultiLine(f.at("multiline").get<bool>());
            field.SetBorderColorTransparent();
            field.SetBackgroundColorTransparent();
            field.GetWidgetAnnotation()->SetFlags(pdf::ePdfAnnotationFlags_Print);
            pdf::PdfDictionary& widget = field.GetFieldObject()->GetDictionary();
            widget.AddKey("DA", pdf::PdfString(appearance(f.at("font_size").get<double>()).c_str()));
            // PoDoFo stamps each widget with the time of writing, and a rich
            // text style in a font that is not embedded: neither belongs here.
            widget.RemoveKey("M");
            widget.RemoveKey("DS");
        }
    }

    pdf::PdfStreamedDocument doc_;
    pdf::PdfFont* regular_;
    pdf::PdfFont* bold_;
    pdf::PdfAcroForm* form_;
    json first_;
    Identifier ids_;
    int sheets_ = 0;
    int cards_ = 0;   // the characters on the layouts of stat cards
    bool covered_ = false;
};

int usage(FILE* to, int status) {
    std::fprintf(to,
                 "Usage: %s < LAYOUTS > FILE.pdf\n"
                 "Writes the character sheets laid out in LAYOUTS (one JSON layout a line, as the\n"
                 "generators HUMANGEN, ALTERGEN and BEASTGEN make them) as one PDF on stdout.\n",
                 kProgram);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return usage(stdout, 0);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", CHARGEN_VERSION);
        return 0;
    }
    if (argc != 1) return usage(stderr, 2);
    if (isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: will not write a PDF to a terminal; redirect stdout to a file\n", kProgram);
        return 2;
    }
    pdf::PdfError::EnableDebug(false);
    pdf::PdfError::EnableLogging(false);
    TailPatch device(STDOUT_FILENO);
    int number = 0;
    try {
        SheetWriter writer(device);
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.empty()) continue;
            ++number;
            writer.add(json::parse(line), number);
        }
        if (number == 0) {
            std::fprintf(stderr, "%s: no sheet layout on stdin\n", kProgram);
            return 1;
        }
        writer.close();
        if (!device.finish(writer.identifier())) throw std::runtime_error(std::strerror(errno));
    } catch (const pdf::PdfError& e) {
        std::fprintf(stderr, "%s: sheet %d: %s\n", kProgram, number, pdf::PdfError::ErrorMessage(e.GetError()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: sheet %d: %s\n", kProgram, number, e.what());
        return 1;
    }
    return 0;
}
