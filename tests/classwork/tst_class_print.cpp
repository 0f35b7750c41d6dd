/*
 * Tests runClassPrint, which prints each chosen pupil's documents in turn to a target. A printer
 * sink that records calls, the per-pupil PDF files and the single class PDF are the targets used
 * here. The job supplies callbacks: load fills a pupil's records, turnOver asks for sheets to be
 * turned by hand, progress reports each page, cancelled can stop the run, and leftOut reports
 * pupils that could not be loaded. RecordingPrintSink and turnOver append to the same shared
 * PrintRecord, so tests can compare the order of jobs, page starts and turn-overs. Also covered
 * are strFunPupilFileName and pupilPdfFileNames, which derive PDF file names from pupils' display
 * names.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "classwork/class_print.h"
#include "classwork/class_print_files.h"
#include "forms/document_types.h"
#include "storage/error_stream.h"
#include "storage/install_check.h"
#include "storage/paths.h"
#include "support/file_contents.h"
#include "support/recording_print_sink.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

namespace {

constexpr int kCertificate = 0;  // two pages
constexpr int kTitlePage = 13;   // one page

// Pupil i is shown as "Uczeń i" and has the table name "PESELi". The unreadable-pupil test picks
// its pupil by that table name.
StudentList pupils(int count) {
    StudentList list;
    for (int i = 1; i <= count; ++i)
        list << StudentListEntry{QStringLiteral("Uczeń %1").arg(i), QStringLiteral("PESEL%1").arg(i)};
    return list;
}

// Numbers are positions in documentTypes(). at() does not accept a position outside the list.
QList<const DocumentType*> documents(const QList<int>& numbers) {
    QList<const DocumentType*> list;
    for (int number : numbers) list << &documentTypes().at(number);
    return list;
}

// The program's files installed as at start-up, and a setup that prints with them.
ClassPrintSetup installedSetup(bool duplex) {
    ErrorStream err;
    // Prepares the program's files in the test environment. A failure is only logged, and shows up
    // later as a failed print.
    if (!bFunCheckFilesDir(err)) qWarning("%s", qPrintable(err.text()));
    ClassPrintSetup setup;
    // Page 1 and page 2 are given different rectangles, one for each side of a sheet.
    setup.page1 = {5, 5, 205, 292};
    setup.page2 = {6, 6, 206, 293};
    setup.duplex = duplex ? DuplexMode::LongEdge : DuplexMode::Off;
    setup.duplexEnabled = duplex;
    setup.calibrationPath = strFunGetCalibFilePath(err, false);
    setup.dataDir = strFunGetMainDirPath(err);
    return setup;
}

// Every pupil loads (with no stored values: blank forms print their fixed face only).
bool loadBlank(const StudentListEntry&, RecordList& records, QString&) {
    // Clearing the list keeps records from an earlier pupil from carrying over to the next one.
    records.clear();
    return true;
}

// The job plan as the printer sees it, with the turn-over prompts in their places.
ClassPrintJob recordedJob(const StudentList& chosen, const QList<int>& numbers,
                          const std::shared_ptr<PrintRecord>& record) {
    ClassPrintJob job;
    job.pupils = chosen;
    job.documents = documents(numbers);
    job.load = loadBlank;
    // The turn-over is logged into the same record the sink writes to, so its place between the
    // jobs can be checked. The prompt then goes to the prompter, where the tests' ScriptedPrompter
    // expects each one.
    job.turnOver = [record] {
        record->calls << QStringLiteral("turn over");
        prompter().message(nullptr, strFunTurnOverPromptText(), QStringLiteral("Druk"),
                           PromptIcon::None, PromptButtons::Ok);
    };
    return job;
}

// Keeps only job starts and turn-overs, dropping the page-level calls.
QStringList jobsAndTurns(const PrintRecord& record) {
    return record.calls.filter(QRegularExpression(QStringLiteral("^(job |turn over)")));
}

// Counts page objects in the raw PDF text. The [^s] excludes "/Pages" tree nodes. Reading the
// bytes as Latin-1 maps each byte to one character, so the search works on binary content.
int pdfPages(const QString& path) {
    const QString text = QString::fromLatin1(readFile(path));
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

// A class print is the single document's job plan repeated pupil by pupil: the same jobs, the
// same turn-over prompts in the same places, with a stop after a page and left-out pupils.
class ClassPrintTest : public QObject {
    Q_OBJECT

private slots:
    // The job plan per pupil. A duplex certificate is one job with both pages. Turned by hand, it
    // is split into two jobs with a turn-over between them.
    void eachPupilGetsTheDocumentsJobPlan_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("duplex");
        QTest::addColumn<QStringList>("perPupil");  // jobs and turn-overs
        QTest::addColumn<int>("pagesPerPupil");
        QTest::newRow("one-page document") << QList<int>{kTitlePage} << false
                                           << QStringList{"job ORVENTO"} << 1;
        QTest::newRow("certificate, duplex") << QList<int>{kCertificate} << true
                                             << QStringList{"job ORVENTO"} << 2;
        QTest::newRow("certificate, turned by hand")
            << QList<int>{kCertificate} << false
            << QStringList{"job ORVENTO 1", "turn over", "job ORVENTO 2"} << 2;
        QTest::newRow("both, turned by hand")
            << QList<int>{kTitlePage, kCertificate} << false
            << QStringList{"job ORVENTO", "job ORVENTO 1", "turn over", "job ORVENTO 2"} << 3;
    }

    void eachPupilGetsTheDocumentsJobPlan() {
        QFETCH(QList<int>, numbers);
        QFETCH(bool, duplex);
        QFETCH(QStringList, perPupil);
        QFETCH(int, pagesPerPupil);
        TestEnvironment env;
        ScriptedPrompter prompts;
        // Three pupils, and each turn-over in the plan happens once per pupil.
        const int turns = int(perPupil.count(QStringLiteral("turn over"))) * 3;
        for (int i = 0; i < turns; ++i)
            prompts.expectMessage(strFunTurnOverPromptText(), "Druk", PromptIcon::None,
                                  PromptButtons::Ok);
        const auto record = std::make_shared<PrintRecord>();
        RecordingPrintSink sink(record);
        SingleSinkTarget target(sink);
        ClassPrintJob job = recordedJob(pupils(3), numbers, record);
        QList<ClassPrintProgress> seen;
        job.progress = [&seen](const ClassPrintProgress& now) { seen << now; };

        const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(duplex), target);

        QVERIFY_PROMPTS(prompts);
        QVERIFY2(!outcome.failed(), qPrintable(outcome.error));
        QCOMPARE(outcome.leftOut, QStringList());
        // The plan repeats for each of the three pupils, in order.
        QCOMPARE(jobsAndTurns(*record), perPupil + perPupil + perPupil);
        QCOMPARE(outcome.pagesPrinted, 3 * pagesPerPupil);
        QCOMPARE(record->pages.size(), 3 * pagesPerPupil);
        QCOMPARE(outcome.pupilsPrinted, 3);
        // Progress is reported once per page. Entry pagesPerPupil is therefore the first page of
        // the second pupil, whose index is 1.
        QCOMPARE(seen.size(), 3 * pagesPerPupil);
        QCOMPARE(seen.last().pagesPrinted, seen.last().pagesPlanned);
        QCOMPARE(seen.last().pupilName, QStringLiteral("Uczeń 3"));
        QCOMPARE(seen.at(pagesPerPupil).pupilIndex, 1);
    }

    // To a printer the documents go as one spool job, each still on sheets of its own; a sheet
    // turned over by hand keeps its two jobs, and whatever came before reaches the printer first.
    void aPrinterGetsTheDocumentsJoined_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("duplex");
        QTest::addColumn<QStringList>("jobs");  // jobs, turn-overs and the joined job's end
        QTest::addColumn<int>("sides");         // pages started, blank backs included
        const QStringList joined{"job ORVENTO", "end job"};
        const QStringList byHand{"job ORVENTO", "end job", "job ORVENTO 1", "end job",
                                 "turn over",   "job ORVENTO 2", "end job"};
        // Three pupils. A one-page document in duplex gets a blank back between pupils but not
        // after the last: 3 + 2 = 5. Both documents in duplex take 4 sides per pupil, because the
        // certificate starts on a fresh sheet. Turned by hand, that is 3 sides per pupil with no
        // blanks.
        QTest::newRow("one-page document, duplex: blank backs between")
            << QList<int>{kTitlePage} << true << joined << 5;
        QTest::newRow("one-page document, one side") << QList<int>{kTitlePage} << false << joined << 3;
        QTest::newRow("certificate, duplex") << QList<int>{kCertificate} << true << joined << 6;
        QTest::newRow("both, duplex") << QList<int>{kTitlePage, kCertificate} << true << joined
                                      << 3 * 4;
        QTest::newRow("both, turned by hand") << QList<int>{kTitlePage, kCertificate} << false
                                              << byHand + byHand + byHand << 9;
    }

    void aPrinterGetsTheDocumentsJoined() {
        QFETCH(QList<int>, numbers);
        QFETCH(bool, duplex);
        QFETCH(QStringList, jobs);
        QFETCH(int, sides);
        TestEnvironment env;
        ScriptedPrompter prompts;
        // The scripted prompter needs one expected message for each turn-over in the expected call
        // list.
        for (int i = 0; i < jobs.count(QStringLiteral("turn over")); ++i)
            prompts.expectMessage(strFunTurnOverPromptText(), "Druk", PromptIcon::None,
                                  PromptButtons::Ok);
        const auto record = std::make_shared<PrintRecord>();
        RecordingPrintSink sink(record);
        SingleSinkTarget target(sink, SpoolJobs::Joined);
        const ClassPrintJob job = recordedJob(pupils(3), numbers, record);

        const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(duplex), target);

        QVERIFY_PROMPTS(prompts);
        QVERIFY2(!outcome.failed(), qPrintable(outcome.error));
        QCOMPARE(record->calls.filter(QRegularExpression(QStringLiteral("^(job |turn over|end job)"))),
                 jobs);
        QCOMPARE(record->startedPages, sides);
        // The count reported back matches the pages the sink actually received.
        QCOMPARE(outcome.pagesPrinted, int(record->pages.size()));
        QCOMPARE(outcome.pupilsPrinted, 3);
    }

    // A page that cannot start drops the whole joined job: nothing of it was printed.
    void aDroppedJoinedJobCountsNothingPrinted() {
        TestEnvironment env;
        const auto record = std::make_shared<PrintRecord>();
        // In duplex, each certificate fills pupils' pages two at a time, so the fourth page is the
        // back of pupil 2's sheet.
        record->failPage = 4;  // pupil 2's back
        RecordingPrintSink sink(record);
        SingleSinkTarget target(sink, SpoolJobs::Joined);

        const ClassPrintOutcome outcome =
            runClassPrint(recordedJob(pupils(3), {kCertificate}, record), installedSetup(true), target);

        QVERIFY(outcome.failed());
        QVERIFY(record->calls.contains(QStringLiteral("abort")));
        QVERIFY(!record->calls.contains(QStringLiteral("end job")));
        // Pages 1–3 reached the sink before the abort, yet count as nothing printed.
        QCOMPARE(outcome.pagesPrinted, 0);
        QCOMPARE(outcome.pupilsPrinted, 0);
    }

    // "Przerwij" during pupil 2: pupil 1 and 2 are printed, nobody after them. A sheet whose
    // front is printed gets its back first; between documents the run stops at once.
    void stoppingDuringPupilTwoEndsTheRunAfterTheirSheet_data() {
        // With a certificate, the stop comes on pupil 2's front, the back still follows, and 2
        // pupils with 4 pages are printed. With the title page first, pupil 1 gives 3 pages and
        // pupil 2's title page gives the fourth. The run stops before pupil 2's certificate, so
        // only pupil 1 counts as printed.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pupilsPrinted");
        QTest::newRow("front of a certificate") << QList<int>{kCertificate} << 4 << 2;
        QTest::newRow("first of two documents") << QList<int>{kTitlePage, kCertificate} << 4 << 1;
    }

    void stoppingDuringPupilTwoEndsTheRunAfterTheirSheet() {
        QFETCH(QList<int>, numbers);
        QFETCH(int, pages);
        QFETCH(int, pupilsPrinted);
        TestEnvironment env;
        const auto record = std::make_shared<PrintRecord>();
        RecordingPrintSink sink(record);
        SingleSinkTarget target(sink);
        ClassPrintJob job = recordedJob(pupils(4), numbers, record);
        bool stop = false;
        // The click lands while pupil 2's first page is printed.
        job.progress = [&stop](const ClassPrintProgress& now) { stop = stop || now.pupilIndex == 1; };
        job.cancelled = [&stop] { return stop; };

        const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(true), target);

        QVERIFY(outcome.cancelled);
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.pagesPrinted, pages);
        QCOMPARE(record->pages.size(), pages);
        QCOMPARE(outcome.pupilsPrinted, pupilsPrinted);
        // Every job that was started was also ended, even when the run stopped.
        QCOMPARE(record->calls.count(QStringLiteral("end job")), record->calls.filter("job ORVENTO").size());
    }

    void anUnreadablePupilIsNamedAndTheOthersPrinted() {
        TestEnvironment env;
        const auto record = std::make_shared<PrintRecord>();
        RecordingPrintSink sink(record);
        SingleSinkTarget target(sink);
        ClassPrintJob job = recordedJob(pupils(3), {kTitlePage}, record);
        // Loading fails only for the PESEL2 table and fills in the problem text. Every other pupil
        // loads blank.
        job.load = [](const StudentListEntry& pupil, RecordList& records, QString& problem) {
            if (pupil.tableName != QLatin1String("PESEL2")) return loadBlank(pupil, records, problem);
            problem = QStringLiteral("nie można odczytać: ") + pupil.displayName;
            return false;
        };
        QStringList reported;
        job.leftOut = [&reported](const QString& message) { reported << message; };

        const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(true), target);

        QCOMPARE(reported, QStringList{"nie można odczytać: Uczeń 2"});
        QCOMPARE(outcome.leftOut, reported);
        // Only the title pages of pupils 1 and 3 are printed.
        QCOMPARE(outcome.pagesPrinted, 2);
        QCOMPARE(outcome.pupilsPrinted, 2);
    }

    // Characters forbidden in file names, path separators and controls become "_", and leading
    // dots are dropped. For example, "../etc/passwd" loses its leading ".." and its two "/" turn
    // into "_", giving "_etc_passwd". When nothing is left after trimming, as with " . ", the
    // fallback name "uczeń" is used.
    void pupilFileNamesKeepPolishLettersAndAreSafe_data() {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Polish letters") << "Gęślą Jaźmina" << "Gęślą Jaźmina";
        QTest::newRow("a path") << "../etc/passwd" << "_etc_passwd";
        QTest::newRow("hidden") << ".Łoś Ewa" << "Łoś Ewa";
        QTest::newRow("Windows-forbidden") << "Nowak: \"Jan\"?*<>|\\" << "Nowak_ _Jan_______";
        QTest::newRow("a control") << "Żółć\tAla" << "Żółć_Ala";
        QTest::newRow("nothing left") << " . " << "uczeń";
    }

    void pupilFileNamesKeepPolishLettersAndAreSafe() {
        QFETCH(QString, displayName);
        QFETCH(QString, fileName);
        TestEnvironment env;
        QCOMPARE(strFunPupilFileName(displayName), fileName);
    }

    void repeatedNamesGetANumberIgnoringCase() {
        TestEnvironment env;
        // Names are compared ignoring case. Each repeat gets its occurrence number while keeping
        // its own spelling: the second match becomes "(2)", the third "(3)".
        StudentList list;
        for (const char* name : {"Nowak Jan", "nowak jan", "Nowak Jan", "Łoś Ewa"})
            list << StudentListEntry{QString::fromUtf8(name), QString()};
        QCOMPARE(pupilPdfFileNames(list),
                 QStringList({"Nowak Jan.pdf", "nowak jan (2).pdf", "Nowak Jan (3).pdf",
                              "Łoś Ewa.pdf"}));
    }

    // One file per pupil, put in place only when complete: an existing one is replaced, the
    // pupil the run stopped among gets none, and nothing temporary stays in the folder.
    void onePdfPerPupilReplacesExistingFilesAndSkipsAStoppedPupil() {
        TestEnvironment env;
        const QString folder = env.dataHome() + QStringLiteral("/pdf");
        QVERIFY(QDir().mkpath(folder));
        StudentList chosen = pupils(3);
        // Pupils 2 and 3 share a name apart from case, so pupil 3 would get "łoś ewa (2).pdf".
        // Only pupil 2's file already exists.
        chosen[1].displayName = QStringLiteral("Łoś Ewa");
        chosen[2].displayName = QStringLiteral("łoś ewa");
        writeFile(folder + QStringLiteral("/Łoś Ewa.pdf"), "stary plik");
        PupilPdfFiles files(folder, chosen);
        QCOMPARE(files.existingFiles(), QStringList{folder + QStringLiteral("/Łoś Ewa.pdf")});
        QCOMPARE(files.writeProblem(), QString());

        ClassPrintJob job;
        job.pupils = chosen;
        job.documents = documents({kTitlePage, kCertificate});
        job.load = loadBlank;
        bool stop = false;
        // Recomputed on every page, so it becomes true as soon as the third pupil starts. That
        // pupil's file is then never put in place.
        job.progress = [&stop](const ClassPrintProgress& now) { stop = now.pupilIndex == 2; };
        job.cancelled = [&stop] { return stop; };
        const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(true), files);

        QVERIFY2(!outcome.failed(), qPrintable(outcome.error));
        QVERIFY(outcome.cancelled);
        // Hidden files are listed too, so a leftover temporary file would show up here.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Uczeń 1.pdf", "Łoś Ewa.pdf"}));
        QCOMPARE(files.writtenFiles().size(), 2);
        // The old file was replaced by a full run of title page plus certificate, which makes 3
        // pages.
        QCOMPARE(pdfPages(folder + QStringLiteral("/Łoś Ewa.pdf")), 3);
        QVERIFY(readFile(folder + QStringLiteral("/Uczeń 1.pdf")).startsWith("%PDF"));
    }

    void onePdfForTheClassAppearsOnlyWhenKept() {
        TestEnvironment env;
        // Runs with and without keeping the file, at the same path. Two pupils with a two-page
        // certificate each give 4 pages.
        for (const bool keep : {true, false}) {
            const QString path = env.dataHome() + QStringLiteral("/klasa.pdf");
            ClassPdfFile file(path);
            ClassPrintJob job;
            job.pupils = pupils(2);
            job.documents = documents({kCertificate});
            job.load = loadBlank;
            const ClassPrintOutcome outcome = runClassPrint(job, installedSetup(true), file);
            QString error;
            QVERIFY2(file.finish(keep, error), qPrintable(error));
            QCOMPARE(outcome.pagesPrinted, 4);
            QCOMPARE(QFile::exists(path), keep);
            if (keep) QCOMPARE(pdfPages(path), 4);
            QFile::remove(path);
            // After removing the kept file, the folder must be empty. Whether or not the PDF was
            // kept, nothing temporary is left behind.
            QCOMPARE(QDir(env.dataHome()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }
};

QTEST_MAIN(ClassPrintTest)
#include "tst_class_print.moc"
