/*
 * Checks how certificate and grade-sheet editing windows are laid out from calibration tables. The
 * checks cover which face table and which fields table serve a window, and that every data field
 * gets exactly one rectangle on its side. They also check that these rectangles cover where the
 * page renderer prints the same text, and that faces carry labels, dots and frames but no data.
 * Further tests show that a working calibration overrides the shipped one until
 * EditingLayouts::invalidate, and that damaged calibration rows still give bounded layouts.
 * PagePicture output is replayed into a RecordingDevice so that words, dots and rectangles can be
 * counted and compared.
 */
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include "forms/certificate_family.h"
#include "forms/document_types.h"
#include "forms/field_model.h"
#include "forms/form_registry.h"
#include "render/editing_layout.h"
#include "render/page_renderer.h"
#include "storage/database.h"
#include "storage/error_stream.h"
#include "storage/paths.h"
#include "support/recording_device.h"
#include "support/test_environment.h"

namespace {

// The page is drawn into a rectangle the size of the page, so the recorded coordinates are page
// units. end() is called before the drawing is read so that every command has reached the device.
Drawing replay(const PagePicture& page) {
    RecordingDevice device;
    QPainter painter(&device);
    vFunDrawPagePicture(painter, page, QRectF(0, 0, kPageWidth, kPageHeight));
    painter.end();
    return device.drawing();
}

QStringList wordsOf(const Drawing& drawing) {
    QStringList out;
    // Only the text of each word is kept; positions and fonts are dropped.
    for (const DrawnText& t : drawing.words()) out << t.text;
    return out;
}

int sideOf(const QString& name) {
    // For example, ZMIENNA_WfOcena_STR2_DATA_COMBOBOX gives 2 and ZMIENNA_Klasa_STR1_DATA_EDIT
    // gives 1. Any name without _STR2_, including one that has no STR part, counts as side 1.
    return name.contains(QLatin1String("_STR2_")) ? 2 : 1;
}

QStringList dataComponents(const FormModel& form) {
    QStringList names;
    for (int i = 0; i < form.componentCount(); ++i) {
        const ComponentKind kind = form.component(i).kind;
        // Only edits and combo boxes count as data components. Labels and the other kinds are left
        // out of the expected list.
        if (kind == ComponentKind::Edit || kind == ComponentKind::ComboBox)
            names << form.component(i).name;
    }
    return names;
}

const FieldPlacement* placementOf(const DocumentLayout& layout, const QString& name) {
    // Returns the first placement with that name, or nullptr when there is none. Callers check the
    // result before using it, except where the field is known to be placed.
    for (const FieldPlacement& p : layout.fields)
        if (p.name == name) return &p;
    return nullptr;
}

QString typeFormName(int type) {
    // The type is used as an index into documentTypes(). fieldsCoverWhereTheirTextsPrint passes 0
    // to 11.
    return documentTypes().at(type).formName;
}

CalibrationEntry entry(const QString& name, int x1, int x2, int y2, int size, int align, bool bold) {
    CalibrationEntry e;
    e.name = name;
    e.x1 = x1;
    e.x2 = x2;
    // Entries are given by their bottom line, and the top is set 20 units above it. For example,
    // y2 = 500 gives y1 = 480.
    e.y1 = y2 - 20;
    e.y2 = y2;
    // Every test entry uses the same face, and the damaged-calibration test expects placements to
    // come back in it.
    e.font_name = QStringLiteral("Times New Roman");
    e.font_size = size;
    e.font_align = align;
    e.font_style_bold = bold ? 1 : 0;
    return e;
}

}  // namespace

class TestEditingLayout : public QObject {
    Q_OBJECT
private slots:
    void drawnFromTheTablesThatPrintTheFace_data();
    void drawnFromTheTablesThatPrintTheFace();
    void everyDataComponentIsPlacedOnceOnItsSide();
    void fieldsCoverWhereTheirTextsPrint_data();
    void fieldsCoverWhereTheirTextsPrint();
    void placementSitsOnTheWritingLineInThePrintFont();
    void facesShowLabelsAndDotsButNoData();
    void onePageFaceFromItsTableFieldsFromTheDocuments_data();
    void onePageFaceFromItsTableFieldsFromTheDocuments();
    void workingCalibrationWinsAndIsReadAgainAfterInvalidate();
    void damagedCalibrationStillGivesAWindow_data();
    void damagedCalibrationStillGivesAWindow();
};

void TestEditingLayout::drawnFromTheTablesThatPrintTheFace_data() {
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("fields");
    // The columns are the window name, the table for its printed face, and the table for its
    // fields. Plain certificates borrow the a-series tables, so TFKlasa4 uses klasa_4a for both.
    QTest::newRow("a series itself") << "TFKlasa4a" << "klasa_4a" << "klasa_4a";
    QTest::newRow("plain grade 4") << "TFKlasa4" << "klasa_4a" << "klasa_4a";
    QTest::newRow("plain grade 5, distinction") << "TFKlasa5wyr" << "klasa_5a_wyr" << "klasa_5a_wyr";
    QTest::newRow("plain school-leaving, distinction") << "TFKoniecwyr" << "klasa_6a_wyr" << "klasa_6a_wyr";
    QTest::newRow("meeting note") << "TFWywiadowka" << "wywiadowka" << "wywiadowka";
    QTest::newRow("b title page") << "TFArkuszStr1b" << "arkusz_str1b" << "arkusz_str1b";
    QTest::newRow("b page 8") << "TFArkuszStr8b" << "arkusz_klasa_6b" << "arkusz_klasa_6b";
    // Basic grade-sheet pages are split: TFArkuszStr6, for example, is drawn on the face
    // arkusz_klasa_6b but takes its fields from arkusz_klasa_4.
    QTest::newRow("basic title page") << "TFArkuszStr1" << "arkusz_str1b" << "arkusz_str1";
    QTest::newRow("basic page 6") << "TFArkuszStr6" << "arkusz_klasa_6b" << "arkusz_klasa_4";
    QTest::newRow("basic page 7") << "TFArkuszStr7" << "arkusz_klasa_6b" << "arkusz_klasa_5";
    QTest::newRow("basic page 8") << "TFArkuszStr8" << "arkusz_klasa_6b" << "arkusz_klasa_6";
    // A window with no printed document gets empty strings for both tables.
    QTest::newRow("no document") << "TFDaneUcznia" << "" << "";
}

void TestEditingLayout::drawnFromTheTablesThatPrintTheFace() {
    QFETCH(QString, windowName);
    QFETCH(QString, face);
    QFETCH(QString, fields);
    const EditingTables tables = editingLayoutTables(windowName);
    QCOMPARE(tables.face, face);
    QCOMPARE(tables.fields, fields);
}

// Without a working calibration the shipped one serves, for every member.
void TestEditingLayout::everyDataComponentIsPlacedOnceOnItsSide() {
    TestEnvironment env;
    FormRegistry forms;
    EditingLayouts layouts;
    for (const CertificateMember& member : certificateMembers()) {
        // Only shipped calibration data is present here, so this also checks the shipped tables
        // for every certificate member.
        const FormModel& form = *forms.forModel(member.windowName);
        const DocumentLayout& layout = layouts.layoutFor(form);

        QStringList placed;
        for (const FieldPlacement& p : layout.fields) {
            const QString where = member.windowName + QLatin1Char(' ') + p.name;
            placed << p.name;
            QCOMPARE(p.side, sideOf(p.name));
            // Each rectangle must lie wholly on the page.
            QVERIFY2(QRectF(0, 0, kPageWidth, kPageHeight).contains(p.rect), qPrintable(where));
            for (const FieldPlacement& other : layout.fields) {
                // A field is skipped against itself by address, and against fields on the other
                // side, which is a separate page.
                if (&other == &p || other.side != p.side) continue;
                const QRectF overlap = p.rect.intersected(other.rect);
                // Rectangles that only touch count as empty intersections, so neighbouring fields
                // may share an edge.
                QVERIFY2(overlap.isEmpty(), qPrintable(where + QStringLiteral(" overlaps ") + other.name));
            }
        }
        QStringList expected = dataComponents(form);
        placed.sort();
        expected.sort();
        // Both lists are sorted because layout order need not follow form order. Equality then
        // means each data component is placed exactly once and nothing else is placed.
        QCOMPARE(placed, expected);
    }
}

void TestEditingLayout::fieldsCoverWhereTheirTextsPrint_data() {
    QTest::addColumn<int>("type");
    // One row per document type, from 0 to 11, each named by the form it uses.
    for (int type = 0; type < 12; ++type)
        QTest::newRow(qPrintable(typeFormName(type))) << type;
}

// Each field's widget covers the spot where the page renderer prints its text, so what the
// user types sits where it will print.
void TestEditingLayout::fieldsCoverWhereTheirTextsPrint() {
    QFETCH(int, type);
    TestEnvironment env;
    FormRegistry forms;
    FormModel& form = *forms.forModel(typeFormName(type));
    vFunFillSampleData(form);
    // These two fields are given text so that they also have printed words to be matched against.
    form.setText(QStringLiteral("ZMIENNA_Uposledzenie1_STR2_DATA_EDIT"), QStringLiteral("uwagi 1"));
    form.setText(QStringLiteral("ZMIENNA_Uposledzenie2_STR2_DATA_EDIT"), QStringLiteral("uwagi 2"));

    ErrorStream err;
    RenderRequest request;
    request.form = &form;
    request.type = type;
    // true selects the shipped calibration file rather than a working copy.
    request.calibrationPath = strFunGetCalibFilePath(err, true);
    request.dataDir = env.installDir();  // the shipped blank forms
    const RenderResult rendered = renderDocumentPages(err, request);
    QCOMPARE(rendered.status, RenderStatus::Previewed);
    // The two printed pages are replayed, so page p.side - 1 holds the words of a field on that
    // side.
    const Drawing pages[2] = {replay(rendered.page(1)), replay(rendered.page(2))};

    EditingLayouts layouts;
    for (const FieldPlacement& p : layouts.layoutFor(form).fields) {
        const QString text = form.text(p.name);
        // An empty field prints nothing to match, so it is skipped.
        if (text.isEmpty()) continue;
        bool covered = false;
        for (const DrawnText& drawn : pages[p.side - 1].words()) {
            const qreal ascent = QFontMetricsF(drawn.font).ascent();
            // The glyph box runs from ascent above the baseline to descent below it and is as wide
            // as the text's advance. For a field to count as covering, that box must fit inside
            // the field rectangle grown by one unit on every side.
            const QRectF glyphs(drawn.baseline - QPointF(0, ascent),
                                QSizeF(QFontMetricsF(drawn.font).horizontalAdvance(drawn.text),
                                       ascent + QFontMetricsF(drawn.font).descent()));
            if (drawn.text == text && p.rect.adjusted(-1, -1, 1, 1).contains(glyphs)) covered = true;
        }
        QVERIFY2(covered, qPrintable(p.name + QStringLiteral(" \"") + text + QLatin1Char('"')));
    }
}

void TestEditingLayout::placementSitsOnTheWritingLineInThePrintFont() {
    FormRegistry forms;
    const FormModel& form = *forms.forModel(QStringLiteral("TFKlasa4a"));
    const CalibrationList rows = {
        entry(QStringLiteral("ZMIENNA_Klasa_STR1_DATA_EDIT"), 100, 300, 500, 14, 1, true),
        entry(QStringLiteral("ZMIENNA_WfOcena_STR2_DATA_COMBOBOX"), 475, 790, 592, 12, 2, false),
        entry(QStringLiteral("ZMIENNA_Szczegolne1_STR2_DATA_EDIT"), 115, 790, 1033, 14, 3, false),
        entry(QStringLiteral("ZMIENNA_Nieznane_STR1_DATA_EDIT"), 100, 300, 700, 14, 0, false)};
    // The same list serves as both face and fields tables. The entry for ZMIENNA_Nieznane, a
    // component TFKlasa4a lacks, must be ignored.
    const DocumentLayout layout = buildEditingLayout(form, rows, rows);
    QCOMPARE(layout.fields.size(), 3);  // an entry for a component the form lacks places nothing

    const FieldPlacement* grade = placementOf(layout, QStringLiteral("ZMIENNA_Klasa_STR1_DATA_EDIT"));
    QVERIFY(grade);
    QCOMPARE(grade->side, 1);
    // The font's pixel size comes from the entry's point size: 14 points gives 19, and 12 gives 16
    // below.
    QCOMPARE(grade->font.pixelSize(), 19);  // 14 points
    QVERIFY(grade->font.bold());
    // Alignment code 1 gives AlignHCenter and code 2 gives AlignRight. Code 3, justified, is
    // checked below to give AlignLeft.
    QCOMPARE(grade->alignment, Qt::AlignHCenter);
    QPicture device;
    const int cellHeight = QFontMetrics(grade->font, &device).height();
    // The rectangle spans x1 to x2 horizontally. Its bottom is two units below the writing line,
    // at 502. Its top is the line minus the font's cell height minus a quarter of the point size
    // in integer units: 500 - height - 3.
    QCOMPARE(grade->rect, QRectF(QPointF(100, 500 - cellHeight - 14 / 4), QPointF(300, 502)));

    const FieldPlacement* pe = placementOf(layout, QStringLiteral("ZMIENNA_WfOcena_STR2_DATA_COMBOBOX"));
    QVERIFY(pe);
    QCOMPARE(pe->side, 2);
    QCOMPARE(pe->font.pixelSize(), 16);
    QCOMPARE(pe->alignment, Qt::AlignRight);
    // Justified lines are typed from the left.
    QCOMPARE(placementOf(layout, QStringLiteral("ZMIENNA_Szczegolne1_STR2_DATA_EDIT"))->alignment,
             Qt::AlignLeft);
}

// The plain certificate is drawn from the a-series table, with its own subject names.
void TestEditingLayout::facesShowLabelsAndDotsButNoData() {
    TestEnvironment env;
    FormRegistry forms;
    FormModel& form = *forms.forModel(QStringLiteral("TFKlasa4"));
    vFunFillSampleData(form);
    EditingLayouts layouts;
    const DocumentLayout& layout = layouts.layoutFor(form);
    const Drawing sides[2] = {replay(layout.side[0]), replay(layout.side[1])};
    const QStringList side1 = wordsOf(sides[0]);
    const QStringList side2 = wordsOf(sides[1]);

    // Side 1 must carry the certificate's fixed title and form code.
    QVERIFY(side1.contains(QStringLiteral("ŚWIADECTWO SZKOLNE")));
    QVERIFY(side1.contains(QStringLiteral("MEN-I/3/2")));
    QVERIFY(side2.contains(QStringLiteral("technika")));
    QVERIFY(side2.contains(QStringLiteral("informatyka")));
    // The plain certificate's subject names replace the a-series wording on the shared face.
    QVERIFY(!side2.contains(QStringLiteral("zajęcia techniczne")));
    QVERIFY(sides[0].dots.size() > 100);
    QVERIFY(sides[1].dots.size() > 100);
    QVERIFY(placementOf(layout, QStringLiteral("ZMIENNA_TechnikaOcena_STR2_DATA_COMBOBOX")));
    QVERIFY(placementOf(layout, QStringLiteral("ZMIENNA_InformatykaOcena_STR2_DATA_COMBOBOX")));

    // These words can come only from field values, and the face must show none of them even though
    // sample data was filled in.
    for (const QString& data : {QStringLiteral("czwartej"), QStringLiteral("dobry"),
                                QStringLiteral("imię i nazwisko"), QStringLiteral("angielski")}) {
        QVERIFY2(!side1.contains(data) && !side2.contains(data), qPrintable(data));
    }
    // The marks' places are outlined, the marks themselves left to the printer.
    QVERIFY(sides[0].images.isEmpty() && sides[0].paths.isEmpty());
    // The two rectangles on side 1 are the outlined places of the marks. Nothing is drawn as an
    // image or path there.
    QCOMPARE(sides[0].rects.size(), 2);
    QVERIFY(sides[0].lines.isEmpty() && sides[1].lines.isEmpty());  // no strikes
}

void TestEditingLayout::onePageFaceFromItsTableFieldsFromTheDocuments_data() {
    QTest::addColumn<bool>("ownFieldsTable");  // a basic page: its face is the b page's
    QTest::addColumn<int>("frames");  // the b page's own box below everything the basic one prints
    QTest::newRow("b page: one table") << false << 2;
    QTest::newRow("basic page: face and fields apart") << true << 1;
}

// A grade-sheet page: a frame, a label with the form's caption and a dotted line on the face;
// an edit and a memo of three writing lines placed where the document's own rows print them.
void TestEditingLayout::onePageFaceFromItsTableFieldsFromTheDocuments() {
    QFETCH(bool, ownFieldsTable);
    QFETCH(int, frames);
    const QString year = QStringLiteral("ZMIENNA_Rok1_DATA_EDIT");
    const QString memo = QStringLiteral("ZMIENNA_Szczegolne1_DATA_MEMO");
    // A form built by hand, so that the layout sees exactly one label, one edit and one memo.
    FormModel form(QStringLiteral("TFArkuszStr6b"), QStringLiteral("ARKUSZ"), FormModel::MarkerSet::Plain);
    form.addComponent(Component::named(QStringLiteral("STALY_RokSzkolny_DATA_LABEL"),
                                       QStringLiteral("Rok szkolny")));
    form.addComponent(Component::named(year));
    form.addComponent(Component::named(memo));
    form.setText(year, QStringLiteral("2024/2025"));

    // The frame's top is set after entry() so that it spans 100 to 900, which is taller than the
    // default 20 units.
    CalibrationEntry frame = entry(QStringLiteral("GRAFIKA: RAMKA"), 80, 800, 900, 12, 0, false);
    frame.y1 = 100;
    // A second box well below everything else. It is drawn only when the face table also serves as
    // the fields table, as the frames column expects.
    CalibrationEntry boxBelow = entry(QStringLiteral("GRAFIKA: RAMKA 002"), 80, 800, 1200, 12, 0, false);
    boxBelow.y1 = 1150;
    CalibrationList face = {
        frame,
        boxBelow,
        entry(QStringLiteral("STALY_RokSzkolny_DATA_LABEL"), 100, 300, 150, 12, 0, true),
        entry(QStringLiteral("ZMIENNA_Rok1_LINIA_Z_KROPEK"), 320, 500, 152, 12, 0, false),
        entry(QStringLiteral("STALY_Nieznany_DATA_LABEL"), 100, 300, 180, 12, 0, false),
    };
    const CalibrationList lines = {
        entry(year, 320, 500, 150, 12, 1, false),
        entry(memo + QStringLiteral("01"), 120, 700, 600, 10, 0, false),
        entry(memo + QStringLiteral("02"), 120, 700, 620, 10, 0, false),
        entry(memo + QStringLiteral("03"), 120, 700, 640, 10, 0, false),
        entry(QStringLiteral("ZMIENNA_Brak_DATA_MEMO01"), 120, 700, 700, 10, 0, false),
    };
    CalibrationList fields = lines;
    if (ownFieldsTable) {  // the face's own data rows stand elsewhere and place nothing
        // The copies are moved 300 units down, so a placement taken from the face would show at
        // the wrong height. Placements must come from the separate fields table.
        for (CalibrationEntry row : lines) {
            row.y2 += 300;
            face.append(row);
        }
    } else {
        face.append(lines);
    }
    // With a separate fields table, the face still draws labels and dots while fields come from
    // fields. Otherwise face serves both purposes.
    const DocumentLayout layout = buildEditingLayout(form, face, ownFieldsTable ? fields : face);

    QCOMPARE(layout.sides, 1);
    const Drawing drawn = replay(layout.side[0]);
    const QStringList words = wordsOf(drawn);
    QVERIFY(words.contains(QStringLiteral("Rok szkolny")));
    QVERIFY(!words.contains(QStringLiteral("2024/2025")));
    // The dotted line runs from 320 to 500 with a dot every 6 units: (500 - 320) / 6 = 30 dots.
    QCOMPARE(drawn.dots.size(), 30);  // 320 to 500, a dot every 6 units
    QCOMPARE(drawn.rects.size(), frames);
    // The frame converts from its entry's x1 = 80, y1 = 100, x2 = 800, y2 = 900 into a rectangle
    // of width 720 and height 800.
    QCOMPARE(drawn.rects.first().rect, QRectF(80, 100, 720, 800));
    // A one-page face has no second side, or only an empty one.
    QVERIFY(layout.side[1].isNull() || replay(layout.side[1]).isEmpty());

    // Only the year and the memo are placed. ZMIENNA_Brak has no component and places nothing.
    QCOMPARE(layout.fields.size(), 2);
    const FieldPlacement* yearField = placementOf(layout, year);
    QVERIFY(yearField);
    // The year's bottom is its line at 150 plus two. A single-line field has no line pitch.
    QCOMPARE(yearField->rect.bottom(), 152.0);
    QCOMPARE(yearField->linePitch, 0.0);
    const FieldPlacement* memoField = placementOf(layout, memo);
    QVERIFY(memoField);
    // The pitch is the distance between memo rows, 620 - 600 = 20.
    QCOMPARE(memoField->linePitch, 20.0);
    QCOMPARE(memoField->rect.left(), 120.0);
    QCOMPARE(memoField->rect.right(), 700.0);
    // The memo reaches from the first row's top down to two below its last row, 640 + 2 = 642.
    QCOMPARE(memoField->rect.bottom(), 642.0);
    QPicture device;
    const QFont font = memoField->font;
    // The top is the first line minus the cell height minus 10 / 4, which is 2 in integer
    // division.
    QCOMPARE(memoField->rect.top(), 600.0 - QFontMetrics(font, &device).height() - 10 / 4);

    // The window showing only the used part still shows all of it.
    QVERIFY(layout.usedArea.contains(QRectF(80, 100, 720, 800)));
    QVERIFY(layout.usedArea.contains(memoField->rect));
    QVERIFY(QRectF(0, 0, kPageWidth, kPageHeight).contains(layout.usedArea));
}

void TestEditingLayout::workingCalibrationWinsAndIsReadAgainAfterInvalidate() {
    TestEnvironment env;
    ErrorStream err;
    const QString working = strFunGetCalibFilePath(err, false);
    // true gives the shipped calibration path and false the working one. The copy is made
    // owner-writable so that updates can be written to it.
    QVERIFY(QFile::copy(strFunGetCalibFilePath(err, true), working));
    QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner);

    const QString name = QStringLiteral("ZMIENNA_Klasa_STR1_DATA_EDIT");
    // Moves the left edge of the class field in the working klasa_4a table. TFKlasa4 takes both
    // face and fields from that table.
    const auto moveTo = [&](int x1) {
        CalibrationList rows;
        QVERIFY(bFunCalibLoadData(err, working, QStringLiteral("klasa_4a"), rows));
        for (CalibrationEntry row : rows) {
            if (row.name != name) continue;
            row.x1 = x1;
            QVERIFY2(bFunSqlCalibUpdateValue(err, working, QStringLiteral("klasa_4a"), row),
                     qPrintable(err.text()));
        }
    };

    FormRegistry forms;
    const FormModel& plain = *forms.forModel(QStringLiteral("TFKlasa4"));
    EditingLayouts layouts;
    // The first move happens before any layout is built, so the first read already sees 200.
    moveTo(200);
    QCOMPARE(placementOf(layouts.layoutFor(plain), name)->rect.left(), 200.0);
    moveTo(210);
    // The layout is cached, so a change to the file after the first read is not seen.
    QCOMPARE(placementOf(layouts.layoutFor(plain), name)->rect.left(), 200.0);
    layouts.invalidate();
    // After invalidate() the calibration is read again, and the move to 210 appears.
    QCOMPARE(placementOf(layouts.layoutFor(plain), name)->rect.left(), 210.0);
}

void TestEditingLayout::damagedCalibrationStillGivesAWindow_data() {
    // Each value is the SET clause of an UPDATE run on every row of the damaged tables.
    QTest::addColumn<QString>("damage");  // applied to every row of the window's table
    QTest::newRow("no face") << "font_name = NULL";
    QTest::newRow("empty face") << "font_name = ''";
    QTest::newRow("every integer")
        << "x1 = -2147483648, x2 = 2147483647, y1 = 2147483647, y2 = -2147483648, "
           "font_size = 2147483647, font_align = -2147483648";
    // SQLite evaluates every right-hand side on the old row, so x1 and x2 swap places and y1 ends
    // 50 below y2.
    QTest::newRow("reversed") << "x1 = x2, x2 = x1, y1 = y2 + 50";
    QTest::newRow("negative sizes") << "font_size = -2147483648";
}

// A damaged working calibration (it may come from a user's file) still gives every certificate
// window its faces and fields, placed around the page in the documents' face.
void TestEditingLayout::damagedCalibrationStillGivesAWindow() {
    QFETCH(QString, damage);
    TestEnvironment env;
    ErrorStream err;
    const QString working = strFunGetCalibFilePath(err, false);
    QVERIFY(QFile::copy(strFunGetCalibFilePath(err, true), working));
    QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner);
    CppSQLite3DB db;
    db.open(working);
    // Both tables updated here are damaged by the same clause.
    for (const char* table : {"klasa_4a", "klasa_6a_wyr"})
        db.execute(QStringLiteral("update %1 set %2").arg(QString::fromLatin1(table), damage));
    db.close();

    FormRegistry forms;
    EditingLayouts layouts;
    // One page's size around the page, with room for the largest font above a writing line
    // and for the two units a field reaches below it.
    const QRectF reach =
        QRectF(-kPageWidth, -kPageHeight, 3 * kPageWidth, 3 * kPageHeight).adjusted(0, -700, 0, 2);
    for (const char* window : {"TFKlasa4", "TFKoniecawyr"}) {
        FormModel& form = *forms.forModel(QString::fromLatin1(window));
        vFunFillSampleData(form);
        const DocumentLayout& layout = layouts.layoutFor(form);
        // Every data component still gets a placement, however damaged its row.
        QCOMPARE(layout.fields.size(), dataComponents(form).size());
        for (const FieldPlacement& p : layout.fields) {
            QVERIFY2(reach.contains(p.rect.topLeft()) && reach.contains(p.rect.bottomRight()),
                     qPrintable(p.name));
            // Fonts stay Times New Roman even when font_name is NULL or empty.
            QCOMPARE(p.font.family(), QStringLiteral("Times New Roman"));
            // Pixel sizes stay positive and no larger than the units for
            // CalibrationEntry::kMaxFontSize, even with font_size at either integer limit.
            QVERIFY(p.font.pixelSize() > 0 &&
                    p.font.pixelSize() <= iFunPointsToUnits(CalibrationEntry::kMaxFontSize));
        }
        for (int side = 0; side < 2; ++side) {
            const Drawing drawn = replay(layout.side[side]);
            // Unbounded, one dotted line from INT_MIN would be 358 million dots.
            QVERIFY(drawn.texts.size() < 100000);
            for (const DrawnText& t : drawn.texts) {
                if (t.text != QLatin1String("."))  // dots keep the canvas face
                    QCOMPARE(t.font.family(), QStringLiteral("Times New Roman"));
            }
        }
    }
}

QTEST_MAIN(TestEditingLayout)
#include "tst_editing_layout.moc"
