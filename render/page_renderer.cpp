/*
 * Records a document's two pages as pictures. renderDocumentPages opens a painter on each page
 * picture, checks the type number and takes the calibration table from the caller or loads it from
 * the database. DocumentWalk then draws every table entry through PageDrawing, with texts taken
 * from the form by component name. Each entry's name picks, from the rule table of its document
 * family, what is drawn and on which page. Both painters are ended on every exit before the result
 * is returned, and only a preview rendering goes on to name the blank-form pictures shown under
 * the pages.
 */
#include "page_renderer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <optional>

#include "forms/document_types.h"
#include "forms/field_model.h"
#include "forms/prompter.h"
#include "storage/error_log.h"
#include "storage/error_stream.h"

namespace {

// How a matched entry is drawn; apply() handles each value, and only Eagle and Stamp let the rule
// search go on after a match.
enum class Action { Eagle, Stamp, Text, TextUnlessEmptyBirthOrSchool, Dots, Frame, MemoLine };

// An entry is drawn by the first rule whose marker its name contains; the marks do not stop
// the search.
struct Rule {
    const char* marker;
    Action action;
    int page;
};

// Pages 1 and 2 of both certificate families. Eagle and stamp come first, so their entries can
// still match a text rule further down. The label rules stand before the edit and combobox rules,
// so an entry whose name holds more than one text marker takes the earliest.
const Rule kCertificateRules[] = {
    {"GRAFIKA: ORZELEK", Action::Eagle, 1},
    {"GRAFIKA: PIECZATKA", Action::Stamp, 1},
    {"_STR1_DATA_LABEL", Action::Text, 1},
    {"_STR2_DATA_LABEL", Action::Text, 2},
    {"_STR1_DATA_EDIT", Action::TextUnlessEmptyBirthOrSchool, 1},
    {"_STR2_DATA_EDIT", Action::Text, 2},
    {"_STR1_DATA_COMBOBOX", Action::Text, 1},
    {"_STR2_DATA_COMBOBOX", Action::Text, 2},
    {"_STR1_LINIA_Z_KROPEK", Action::Dots, 1},
    {"_STR2_LINIA_Z_KROPEK", Action::Dots, 2},
};

// One-page meeting report: every rule prints on page 1, and the dotted-line marker is tried before
// the text markers.
const Rule kMeetingReportRules[] = {
    {"_LINIA_Z_KROPEK", Action::Dots, 1},
    {"_DATA_COMBOBOX", Action::Text, 1},
    {"_DATA_EDIT", Action::Text, 1},
    {"_DATA_LABEL", Action::Text, 1},
};

// Used for every family other than the certificates and the meeting report; unlike the eagle and
// stamp marks, a "GRAFIKA: RAMKA" match stops the search.
const Rule kGradeSheetRules[] = {
    {"GRAFIKA: RAMKA", Action::Frame, 1}, {"_LINIA_Z_KROPEK", Action::Dots, 1},
    {"_DATA_COMBOBOX", Action::Text, 1},  {"_DATA_EDIT", Action::Text, 1},
    {"_DATA_LABEL", Action::Text, 1},     {"_DATA_MEMO", Action::MemoLine, 1},
};

// Both certificate families share the two-page rules, the choice of preview picture by parity and
// the second preview tab.
bool isCertificate(const DocumentType& type) {
    return type.family == DocumentFamily::PromotionCertificate ||
           type.family == DocumentFamily::SchoolLeavingCertificate;
}

// The line a memo entry prints: entries of one memo stand together in line order, so the line
// is counted, not read from the name's two-digit suffix.
class MemoLineCounter {
public:
    // Returns 0 for the first entry of a memo and one more for each following entry of the same
    // memo. Names A, A, A, B, A give 0, 1, 2, 0, 0, because a switch to another memo restarts the
    // count.
    int next(const QString& memo) {
        if (m_memo != memo) {
            m_memo = memo;
            m_line = 0;
        } else {
            ++m_line;
        }
        return m_line;
    }

private:
    std::optional<QString> m_memo;
    int m_line = 0;
};

// Walks one calibration table over the two open canvases. It holds references to the caller's
// drawing, painters and page pictures, so it must not outlive them. One walk keeps one memo line
// count across all entries.
class DocumentWalk {
public:
    DocumentWalk(const RenderRequest& request, PageDrawing& drawing, QPainter (&canvases)[2],
                 std::array<PagePicture, 2>& pages)
        : m_form(request.form), m_drawing(drawing), m_canvases(canvases), m_pages(pages) {}

    // Entries are drawn in table order, which the memo line count depends on; the family is tested
    // again for each entry.
    void drawEntries(const CalibrationList& entries, const DocumentType& type) {
        for (const CalibrationEntry& entry : entries) {
            if (isCertificate(type)) {
                draw(entry, kCertificateRules);
            } else if (type.family == DocumentFamily::MeetingReport) {
                draw(entry, kMeetingReportRules);
            } else {
                draw(entry, kGradeSheetRules);
            }
        }
    }

private:
    // Tries the rules in table order, and a match other than Eagle or Stamp ends the search. An
    // entry named with both "GRAFIKA: ORZELEK" and "_STR1_DATA_LABEL" gets the eagle and its label
    // text, while an entry matching two text rules is drawn once.
    template <size_t N>
    void draw(const CalibrationEntry& entry, const Rule (&rules)[N]) {
        for (const Rule& rule : rules) {
            if (!entry.name.contains(QLatin1String(rule.marker))) continue;
            apply(rule, entry);
            if (rule.action != Action::Eagle && rule.action != Action::Stamp) return;
        }
    }

    // False when no form was given, so every text and memo entry is skipped then, and only marks,
    // dots and frames are drawn.
    bool hasComponent(const QString& name) const { return m_form && m_form->hasComponent(name); }

    void apply(const Rule& rule, const CalibrationEntry& entry) {
        // rule.page is 1 or 2 in all three tables, giving canvas and page-picture index 0 or 1.
        QPainter& canvas = m_canvases[rule.page - 1];
        switch (rule.action) {
            case Action::Eagle:
                m_drawing.vFunGraphicDrawMark(MarkKind::Eagle, entry, canvas,
                                              m_pages[rule.page - 1], entry.name);
                return;
            case Action::Stamp:
                m_drawing.vFunGraphicDrawMark(MarkKind::Stamp, entry, canvas,
                                              m_pages[rule.page - 1], entry.name);
                return;
            case Action::Dots:
                m_drawing.vFunDrawDottedLine(canvas, rule.page, entry, entry.name,
                                             &m_pages[rule.page - 1]);
                return;
            case Action::Frame:
                m_drawing.vFunDrawFrame(canvas, entry);
                return;
            case Action::Text:
            case Action::TextUnlessEmptyBirthOrSchool:
                drawTextField(rule, entry, canvas);
                return;
            case Action::MemoLine:
                drawMemoLine(entry, canvas);
                return;
        }
    }

    void drawTextField(const Rule& rule, const CalibrationEntry& entry, QPainter& canvas) {
        // An entry for a component the form lacks has nothing to print, not even a stroke.
        if (!hasComponent(entry.name)) return;
        // The text is looked up under the entry's full name; an empty text is still drawn unless
        // the optional-place case below applies.
        const QString text = m_form->text(entry.name);
        // Birth place and school place are optional on page 1: left empty, they stay blank.
        if (rule.action == Action::TextUnlessEmptyBirthOrSchool && text.isEmpty() &&
            (entry.name.contains(QLatin1String("ZMIENNA_UrWE")) ||
             entry.name.contains(QLatin1String("ZMIENNA_SzkolaWE"))))
            return;
        // Only page-1 edit entries can take the optional case; an empty text on any other entry
        // still reaches the drawing.
        m_drawing.vFunDrawCalibText(canvas, rule.page, text, entry, entry.name);
    }

    void drawMemoLine(const CalibrationEntry& entry, QPainter& canvas) {
        // A name such as "X_DATA_MEMO03" becomes "X_DATA_MEMO", and the component lookup, the line
        // count and the highlight all use this shortened name.
        const QString memo = entry.name.left(entry.name.size() - 2);  // without "01".."99"
        if (!hasComponent(memo)) return;
        // Counted only after the component check, so entries of a memo the form lacks do not move
        // the count.
        const int line = m_memoLines.next(memo);
        // The memo's name, so the highlight outlines every line of the chosen memo.
        m_drawing.vFunDrawCalibText(canvas, 1, m_form->line(memo, line), entry, memo);
    }

    const FormModel* m_form;
    PageDrawing& m_drawing;
    QPainter (&m_canvases)[2];
    std::array<PagePicture, 2>& m_pages;
    MemoLineCounter m_memoLines;
};

// Every message carries the caption "Błąd"; the icon defaults to error, and the renderer passes a
// warning instead.
void reportError(QWidget* parent, const QString& text, PromptIcon icon = PromptIcon::Error) {
    prompter().message(parent, text, QStringLiteral("Błąd"), icon, PromptButtons::Ok);
}

// A blank form that is missing or unreadable is reported, but only as a warning: the page is
// drawn all the same, over whatever the preview showed before.
void showBackground(RenderResult& result, int slot, const RenderRequest& request,
                    const QString& relative) {
    // The relative names from strFunPreviewPicture are joined to the data directory with a '/'.
    const QString path = request.dataDir + QLatin1Char('/') + relative;
    QString problem;
    // Checked in order: a missing file and an unreadable picture get different messages, and only
    // a file that passes both reaches the preview.
    if (!QFileInfo(path).isFile()) {
        problem = QStringLiteral("Plik nie istnieje.\n\n") + path;
    } else if (!QImageReader(path).canRead()) {
        problem = strFunUnreadablePictureMessage(path);
    } else {
        result.preview.background[slot] = path;
        return;
    }
    // The preview slot is left as it was, so the window keeps its earlier picture for that page.
    result.backgroundsMissing << path;
    reportError(request.dialogParent, problem, PromptIcon::Warning);
}

}  // namespace

// Certificates pick by the parity of the type number: type 3 gives the "_wyr" picture and type 2
// the plain one. Numbers outside documentTypes() give an empty string.
QString strFunPreviewPicture(int type) {
    if (type < 0 || type >= documentTypes().size()) return QString();
    const DocumentType& document = documentTypes().at(type);
    if (isCertificate(document)) {
        // Odd numbers are the certificates with distinction.
        return type % 2 ? QStringLiteral("grafika/sw_str1_prw_wyr.bmp")
                        : QStringLiteral("grafika/sw_str1_prw.bmp");
    }
    if (document.family == DocumentFamily::MeetingReport)
        return QStringLiteral("grafika/wywiadowka_prw.bmp");
    return QStringLiteral("grafika/arkusz_prw.bmp");
}

RenderResult renderDocumentPages(ErrorStream& err, const RenderRequest& request) {
    RenderResult result;
    QPainter canvases[2];
    // Every page picture is framed to the full kPageWidth by kPageHeight page, the frame all
    // calibration coordinates use.
    const QRect pageRect(0, 0, kPageWidth, kPageHeight);
    // Both painters are opened before any check, so even a failed rendering returns freshly
    // recorded, empty pictures rather than earlier ones.
    for (int i = 0; i < 2; ++i) {
        result.pages[i].drawing.setBoundingRect(pageRect);
        canvases[i].begin(&result.pages[i].drawing);
        PageDrawing::vFunPrepareCanvas(canvases[i]);
    }
    // Ends both painters and sets the frame again after end(), so a picture's frame stays the
    // whole page whatever was drawn on it. Every return path calls this first.
    const auto closeCanvases = [&] {
        for (int i = 0; i < 2; ++i) {
            canvases[i].end();
            result.pages[i].drawing.setBoundingRect(pageRect);
        }
    };

    if (request.type < 0 || request.type >= documentTypes().size()) {
        closeCanvases();
        reportError(request.dialogParent, QStringLiteral("Niepoprawny typ świadectwa"),
                    PromptIcon::Warning);
        result.status = RenderStatus::InvalidType;
        return result;
    }
    const DocumentType& type = documentTypes().at(request.type);

    // The key names the document's table and depends on whether dots are printed, so one type
    // reads a different table when printWithoutDots changes.
    const QString key = calibrationKey(type, request.switches.printWithoutDots);
    const QString loadFailed =
        QStringLiteral("Błąd podczas próby wczytania danych kalibracji.\n\n");
    // A table handed in by the caller is copied and the database is not read; on a failed load,
    // err holds what bFunCalibLoadData reported.
    if (request.calibration) {
        result.entries = *request.calibration;
    } else if (!bFunCalibLoadData(err, request.calibrationPath, key, result.entries)) {
        closeCanvases();
        reportError(request.dialogParent, loadFailed + err.text());
        result.status = RenderStatus::CalibrationMissing;
        return result;
    }
    // A table without rows would give blank pages that look like a success.
    if (result.entries.isEmpty()) {
        closeCanvases();
        // err is cleared so it holds only this message, which is written to the log before it is
        // shown.
        err.clear();
        err << "Tablica kalibracji nie zawiera żadnych wpisów: \n" << key;
        vFunWriteLog(err, QStringLiteral("renderDocumentPages()"), kLogError);
        reportError(request.dialogParent, loadFailed + err.text());
        result.status = RenderStatus::CalibrationEmpty;
        return result;
    }

    // Passed on from the request unchecked; every failure path leaves it at 0.
    result.pageCount = request.pages;

    DrawingSettings settings;
    settings.switches = request.switches;
    settings.print = request.print;
    settings.highlight = request.highlight;
    settings.selectedName = request.selectedName;
    settings.dataDir = request.dataDir;
    settings.dialogParent = request.dialogParent;
    // PageDrawing is given result.preview, so whatever it records there comes back with the result
    // for both print and preview.
    PageDrawing drawing(settings, err, result.preview);
    DocumentWalk(request, drawing, canvases, result.pages).drawEntries(result.entries, type);
    closeCanvases();
    // Read only after the walk, when every mark entry has been tried.
    result.marksLeftOut = drawing.marksLeftOut();

    // A print leaves the background slots and the second-tab flag unset, so the window's preview
    // stays as it was.
    if (request.print) {
        result.status = RenderStatus::Printed;
        return result;
    }
    showBackground(result, 0, request, strFunPreviewPicture(request.type));
    // Only certificates have a page-2 background; other families leave slot 1 untouched.
    if (isCertificate(type))
        showBackground(result, 1, request, QStringLiteral("grafika/sw_str2_prw.bmp"));
    result.preview.secondTabVisible = isCertificate(type) ? 1 : 0;
    result.status = RenderStatus::Previewed;
    return result;
}
