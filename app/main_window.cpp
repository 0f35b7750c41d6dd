/*
 * Builds the main window and routes its commands. The constructor lays out the tool bar, then the
 * tree beside two page tabs under the status bar, then the menus and timers, all from the static
 * command tables. Each menu item, tool button and check box calls one member, which mostly hands
 * the window to a free command function. The status bar's message doubles as the current file
 * path. An application-wide event filter sends wheel events over the window to both page scroll
 * areas together, and closing is allowed only when bFunMayCloseMainWindow agrees.
 */
#include "main_window.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app_info.h"
#include "calibration_command.h"
#include "class_print_command.h"
#include "class_grid_command.h"
#include "closing.h"
#include "document_output.h"
#include "diagnostics/about_window.h"
#include "diagnostics/log_window.h"
#include "exchange/backup_commands.h"
#include "exchange/calibration_exchange_commands.h"
#include "file_commands.h"
#include "import_commands.h"
#include "numbering_command.h"
#include "preprint_check_command.h"
#include "forms/form_registry.h"
#include "forms/pupil_dialog_logic.h"
#include "forms/qt_prompter.h"
#include "forms/school_data_dialog.h"
#include "help_and_contact.h"
#include "pupil_commands.h"
#include "pupil_transfer.h"
#include "pupil_tree_widget.h"
#include "storage/settings_store.h"
#include "toolbar_icons.h"
#include "update_command.h"

namespace {

// The tree keeps this fixed width; the page tabs take the rest of the row.
constexpr int kTreeWidth = 265;
constexpr QSize kToolButtonSize(46, 38);
constexpr QSize kToolIconSize(32, 32);
// In milliseconds. The update timer is stopped by its own handler, so it fires once, a second
// after it is started. The backup timer repeats every 600000 ms, ten minutes.
constexpr int kUpdateCheckIntervalMs = 1000;
constexpr int kBackupIntervalMs = 600000;

// The command tables hold UTF-8 byte strings; every caption, object name and key from them passes
// through here.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A tab page holding a scroll box with a self-sizing picture of one printed page.
QWidget* previewPage(int page, QScrollArea*& scrollBox, QLabel*& image) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page));
    image = new QLabel;
    image->setObjectName(QStringLiteral("Image%1").arg(page));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollBox = new QScrollArea(sheet);
    scrollBox->setObjectName(QStringLiteral("ScrollBox%1").arg(page));
    // The label keeps its pixmap's size and the box scrolls over it, which is why each new pixmap
    // is followed by adjustSize.
    scrollBox->setWidgetResizable(false);
    scrollBox->setWidget(image);
    // The page stands centred on the same grey desk as the blank-form pictures around it.
    scrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette desk = scrollBox->palette();
    desk.setColor(QPalette::Window, QColor(0x8f, 0x93, 0x98));
    scrollBox->setPalette(desk);
    scrollBox->setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox);
    return sheet;
}

// Widgets that scroll or step with the wheel themselves keep it.
bool hasOwnWheel(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

}  // namespace

TFGlowna::TFGlowna(QWidget* parent)
    : QMainWindow(parent), m_forms(std::make_unique<FormRegistry>()) {
    setObjectName(QStringLiteral("FGlowna"));
    setWindowIcon(programIcon());
    // Message boxes without a caption of their own carry the program's title, not the name
    // of the executable. (Not the application's display name: Qt would append that to every
    // window caption.)
    setUntitledBoxCaption(app_info::applicationTitle());
    // Defaults for the save dialog: extension "smrk", file name "nowy".
    m_saveDialog.defaultExtension = QStringLiteral("smrk");
    m_saveDialog.fileName = QStringLiteral("nowy");

    buildToolBar();
    buildCentralArea();
    buildMenus();
    buildTimers();
    resize(1100, 800);
}

// Defaulted here, where the registry's header is included, so the unique_ptr deletes a complete
// FormRegistry.
TFGlowna::~TFGlowna() = default;

void TFGlowna::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(kToolIconSize);
    // Its menu action is disabled, so the user cannot hide the bar.
    bar->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, bar);

    // separate() puts a separator before every item but the first, across both loops, so the
    // buttons and check boxes are all divided.
    bool first = true;
    auto separate = [&] {
        if (!first) bar->addSeparator();
        first = false;
    };
    for (const ToolButtonDefinition& item : toolButtons()) {
        separate();
        auto* button = new QToolButton(bar);
        button->setObjectName(utf8(item.objectName));
        button->setToolTip(utf8(item.hint));
        button->setIcon(toolBarIcon(item.icon));
        button->setIconSize(kToolIconSize);
        button->setFixedSize(kToolButtonSize);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, item.handler);
        bar->addWidget(button);
    }
    for (const CheckBoxDefinition& item : toolBarCheckBoxes()) {
        separate();
        auto* box = new QCheckBox(utf8(item.caption), bar);
        box->setObjectName(utf8(item.objectName));
        box->setChecked(item.checked);
        // `clicked` comes from the user only: setting the state from the settings at start
        // must not write it back.
        connect(box, &QCheckBox::clicked, this, item.handler);
        bar->addWidget(box);
    }
    // Looked up by the names in the check-box table; printSwitchesOf and writeSwitch dereference
    // these pointers.
    m_wykreskujPuste = bar->findChild<QCheckBox*>(QStringLiteral("WykreskujPusteCheckBox"));
    m_printNoDots = bar->findChild<QCheckBox*>(QStringLiteral("PrintNoDotsCheckBox"));
    m_wordWrap = bar->findChild<QCheckBox*>(QStringLiteral("cbWordWrap"));
}

void TFGlowna::buildCentralArea() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralArea"));

    m_statusBar = new QStatusBar(central);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);

    // The tree gets TreeViewClick as a callback. A mouse click also arrives through itemClicked,
    // which calls noteClickHandled before TreeViewClick.
    auto* tree = new PupilTreeWidget(central, [this] { TreeViewClick(); });
    m_treeView = tree;
    m_treeView->setObjectName(QStringLiteral("TreeView"));
    m_treeView->setFixedWidth(kTreeWidth);
    m_treeView->setHeaderHidden(true);
    m_treeView->setColumnCount(1);
    m_treeView->setSortingEnabled(false);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One item at most, which strFunGetSelectedText reads as the first of the selection.
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_treeView, &QTreeWidget::itemClicked, this, [this, tree] {
        tree->noteClickHandled();
        TreeViewClick();
    });

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("TreeViewPopupMenu"));
    for (const MenuEntry& entry : treePopupEntries()) {
        QAction* action = addCommand(m_popupMenu, entry);
        // Separators return null and are skipped. Only entries that depend on the selection are
        // kept, with their need, for vFunUpdatePopupMenu.
        if (action && entry.needs != SelectionNeed::Nothing) {
            m_popupActions.emplace_back(action, entry.needs);
        }
    }
    connect(m_treeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The enabled states are set from the selection at the moment of the right click, just
        // before the menu opens.
        vFunUpdatePopupMenu();
        m_popupMenu->popup(m_treeView->viewport()->mapToGlobal(at));
    });

    m_pageControl = new QTabWidget(central);
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    m_pageControl->addTab(previewPage(1, m_scrollBox1, m_image1), QStringLiteral("Strona 1"));
    m_pageControl->addTab(previewPage(2, m_scrollBox2, m_image2), QStringLiteral("Strona 2"));
    // The wheel anywhere over the window scrolls the pages (see eventFilter).
    qApp->installEventFilter(this);
    // A hidden tab is not laid out, so its scroll range is empty and the wheel could not move
    // it; the page coming into view takes over the position of the one it replaces.
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 0 is page 1; `other` is the scroll bar of the tab just left.
        QScrollBar* shown = (index == 0 ? m_scrollBox1 : m_scrollBox2)->verticalScrollBar();
        const QScrollBar* other = (index == 0 ? m_scrollBox2 : m_scrollBox1)->verticalScrollBar();
        vFunShowWaitingPreviewPage(*this);
        shown->setValue(other->value());
    });

    auto* work = new QHBoxLayout;
    work->addWidget(m_treeView);
    work->addWidget(m_pageControl, 1);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->addWidget(m_statusBar);
    layout->addLayout(work, 1);
    setCentralWidget(central);
    // The arrow keys walk the class from the start, without a click into the tree first.
    m_treeView->setFocus();
}

void TFGlowna::buildMenus() {
    for (const MenuDefinition& item : mainMenus()) {
        // Menus appear in table order; a null entry text becomes a separator in addCommand.
        QMenu* menu = menuBar()->addMenu(utf8(item.title));
        for (const MenuEntry& entry : item.entries) addCommand(menu, entry);
    }
}

QAction* TFGlowna::addCommand(QMenu* menu, const MenuEntry& entry) {
    if (!entry.text) {
        menu->addSeparator();
        return nullptr;
    }
    QAction* action = menu->addAction(utf8(entry.text));
    // With no shortcut the action gets none, so the same member can also serve the popup menu.
    if (entry.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    connect(action, &QAction::triggered, this, entry.handler);
    return action;
}

void TFGlowna::buildTimers() {
    m_aktualizacjaTimer = new QTimer(this);
    m_aktualizacjaTimer->setObjectName(QStringLiteral("AktualizacjaTimer"));
    // Only set up here: this timer is started elsewhere, and it stops itself on its first tick.
    m_aktualizacjaTimer->setInterval(kUpdateCheckIntervalMs);
    connect(m_aktualizacjaTimer, &QTimer::timeout, this, &TFGlowna::AktualizacjaTimerTimer);

    m_backupTimer = new QTimer(this);
    m_backupTimer->setObjectName(QStringLiteral("BackupTimer"));
    m_backupTimer->setInterval(kBackupIntervalMs);
    connect(m_backupTimer, &QTimer::timeout, this, &TFGlowna::BackupTimerTimer);
    // The backup timer runs from construction for the whole session.
    m_backupTimer->start();
}

QString TFGlowna::currentFilePath() const {
    // The message is the only record of the current file path: whatever clears or replaces the
    // status text also changes what this returns.
    return m_statusBar->currentMessage();
}

void TFGlowna::setCurrentFilePath(const QString& path) {
    if (path.isEmpty()) {
        m_statusBar->clearMessage();
    } else {
        m_statusBar->showMessage(path);
    }
    // Painted at once, so the new path shows even if a long command follows before the event loop
    // runs.
    m_statusBar->repaint();
}

void TFGlowna::vFunSetWindowTitle() {
    setWindowTitle(app_info::mainWindowCaption());
}

QString TFGlowna::strFunGetSelectedText(bool pupil) const {
    // A node with children is a pupil, and a leaf is a document under its pupil. Example: a
    // selected leaf "X" under "Y" gives "Y" for pupil and "X" otherwise; a selected pupil gives
    // its own name and an empty string. A top-level node without children counts as a document:
    // empty for pupil, its text otherwise.
    const QList<QTreeWidgetItem*> selected = m_treeView->selectedItems();
    if (selected.isEmpty()) return QString();
    const QTreeWidgetItem* node = selected.first();
    if (node->childCount() > 0) return pupil ? node->text(0) : QString();
    if (pupil) return node->parent() ? node->parent()->text(0) : QString();
    return node->text(0);
}

bool TFGlowna::bFunReloadStudentList() {
    return bFunReloadPupilList(*this);
}

void TFGlowna::vFunBuildStudentTree() {
    vFunBuildPupilTree(*this);
}

bool TFGlowna::bFunLoadStudentData(const QString& table) {
    return bFunLoadPupil(*this, table);
}

bool TFGlowna::savePupil(const QString& replacedTable, const QString& failureLead) {
    return bFunSavePupil(*this, replacedTable, failureLead);
}

bool TFGlowna::bFunSaveStudentData() {
    // Saves under the registry's current pupil table, with the lead used when adding a pupil
    // fails.
    return savePupil(m_forms->pupilTable(), kPupilAddFailedLead);
}

void TFGlowna::vFunUpdatePopupMenu() {
    const bool pupilSelected = !strFunGetSelectedText(true).isEmpty();
    const bool documentSelected = !strFunGetSelectedText(false).isEmpty();
    for (const auto& [action, needs] : m_popupActions) {
        action->setEnabled(needs == SelectionNeed::Pupil ? pupilSelected : documentSelected);
    }
}

void TFGlowna::closeEvent(QCloseEvent* event) {
    // FormClose
    if (bFunMayCloseMainWindow(*this)) {
        // Kept so the rest of the program can see that the window really closed and not just that
        // closing was asked for.
        m_closed = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TFGlowna::eventFilter(QObject* watched, QEvent* event) {
    // Only wheel events aimed at widgets inside this window count; wheels in dialogs and other
    // top-level windows pass on unchanged.
    if (event->type() == QEvent::Wheel && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        wheelScrollsPages(*static_cast<QWheelEvent*>(event), static_cast<QWidget*>(watched))) {
        return FormMouseWheel(*static_cast<QWheelEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

// The pages take the wheel wherever the mouse is over the window, except over a widget that
// scrolls by itself (the tree, a list). The decision follows the widget under the mouse, not
// the receiver: a wheel the tree cannot use any more travels on to its parents.
bool TFGlowna::wheelScrollsPages(const QWheelEvent& event, QWidget* receiver) const {
    // The widget under the mouse, found from the event's global position; with none there (for
    // example over a frame), the receiver stands in.
    QWidget* under = childAt(mapFromGlobal(event.globalPosition().toPoint()));
    if (!under) under = receiver;
    // Anything inside either scroll box always moves the pages.
    if (under == m_scrollBox1 || under == m_scrollBox2 || m_scrollBox1->isAncestorOf(under) ||
        m_scrollBox2->isAncestorOf(under))
        return true;
    // Walks from that widget up to the window; the first ancestor that scrolls or steps by itself
    // keeps the wheel.
    for (const QWidget* w = under; w && w != this; w = w->parentWidget()) {
        if (hasOwnWheel(w)) return false;
    }
    return true;
}

// Both pages scroll together by the wheel's delta. The event is then consumed, or the page
// under the mouse would scroll a second time by itself.
bool TFGlowna::FormMouseWheel(const QWheelEvent& event) {
    const int delta = event.angleDelta().y();
    // A purely horizontal wheel has no vertical delta, so it is not consumed and goes on to its
    // receiver.
    if (delta == 0) return false;
    for (QScrollArea* box : {m_scrollBox1, m_scrollBox2}) {
        QScrollBar* bar = box->verticalScrollBar();
        // Subtracted, so wheeling away from the user scrolls up. For example, value 300 and delta
        // 120 give 180; each bar clamps to its own range.
        bar->setValue(bar->value() - delta);
    }
    return true;
}

void TFGlowna::writeSwitch(const char* key, const QCheckBox* box) {
    // A failed write only means the switch starts as before next time.
    bFunSqlSettingWriteValue(m_state.err, utf8(key), box->isChecked() ? 1 : 0);
    // The current selection then goes through the tree-click handling again, as after a click, now
    // under the new switch value.
    TreeViewClick();
}

void TFGlowna::NowyPlikToolButtonClick() {
    runNewFileCommand(*this);
}

void TFGlowna::OtworzPlikToolButtonClick() {
    runOpenFileCommand(*this);
}

void TFGlowna::Importuj1Click() {
    runSrkImportCommand(*this);
}

void TFGlowna::ImportStudentsSP13ButtonClick() {
    runGrades13ImportCommand(*this);
}

void TFGlowna::Odyskajdanezkopiizapasowej1Click() {
    // The backup choice and its path are written back into the window's state through these
    // references.
    runBackupRecoveryCommand(this, m_state.err, m_saveDialog, m_state.backupChosen,
                             m_state.chosenBackupPath);
}

void TFGlowna::Zapisz1Click() {
    runSaveCommand(*this);
}

void TFGlowna::Zapiszjako1Click() {
    runSaveAsCommand(*this);
}

void TFGlowna::Szablondanychszkoy1Click() {
    // A null window means nothing is shown.
    if (auto* schoolData = programWindow<TFDaneSzkoly>()) schoolData->exec();
}

void TFGlowna::Koniec1Click() {
    // The closing questions are asked even when an update had asked the program to end.
    m_state.quit = false;
    close();
}

void TFGlowna::DodajUczniaToolButtonClick() {
    vFunAddPupil(*this);
}

void TFGlowna::EdytujDaneUczniaToolButtonClick() {
    vFunEditPupilData(*this);
}

void TFGlowna::UsunUczniaToolButtonClick() {
    vFunDeletePupil(*this);
}

void TFGlowna::EdytujSwiadectwoToolButtonClick() {
    vFunEditDocument(*this);
}

void TFGlowna::DrukujToolButtonClick() {
    vFunPrintDocument(*this);
}

void TFGlowna::SprawdzPrzedDrukiem1Click() {
    vFunShowPreprintChecks(*this);
}

void TFGlowna::NumerujSwiadectwa1Click() {
    vFunNumberCertificates(*this);
}

void TFGlowna::DrukujDlaCalejKlasy1Click() {
    vFunPrintClass(*this);
}

void TFGlowna::OcenyCalejKlasy1Click() {
    // The class grid gets the pre-print check as a callback, so it can open that check itself.
    vFunShowClassGrid(*this, [this] { vFunShowPreprintChecks(*this); });
}

void TFGlowna::Formatowaniewiadectwapodstawowe1Click() {
    vFunShowCalibrationDialog(*this, false);
}

void TFGlowna::Ustawieniaczcionki1Click() {
    vFunShowCalibrationDialog(*this, true);
}

void TFGlowna::Eksportujustawieniakalibracji1Click() {
    runCalibrationExportCommand(this, m_state.err);
}

void TFGlowna::Importujustawieniakalibracji1Click() {
    // The editing windows place their fields by the calibration.
    if (runCalibrationImportCommand(this, m_state.err)) vFunRebuildEditingWindows(*this);
}

void TFGlowna::Oprogramie1Click() {
    if (auto* about = programWindow<TFOProgramie>()) about->exec();
}

void TFGlowna::Sprawdczyjestnowawersja1Click() {
    vFunUpdateCheck(*this, false);
}

void TFGlowna::Instrukcjaobsugi1Click() {
    bFunOpenHelp();
}

void TFGlowna::KontaktButtonClick() {
    bFunOpenContactPage(m_state.err);
}

void TFGlowna::Logiprogramu1Click() {
    if (auto* logs = programWindow<TFLogi>()) logs->exec();
}

void TFGlowna::WykreskujPusteCheckBoxClick() {
    writeSwitch("strike_empty_fields", m_wykreskujPuste);
}

void TFGlowna::PrintNoDotsCheckBoxClick() {
    writeSwitch("print_without_dots", m_printNoDots);
}

void TFGlowna::cbWordWrapClick() {
    writeSwitch("word_wrap", m_wordWrap);
}

void TFGlowna::TreeViewClick() {
    vFunTreeClick(*this);
}

void TFGlowna::AktualizacjaTimerTimer() {
    // Stopped before the update window opens, so the timer cannot fire again while that window
    // runs and the window comes up once.
    m_aktualizacjaTimer->stop();
    // The update window, shown here, may ask the program to end.
    vFunShowUpdateWindow(*this);
    // Closing still goes through closeEvent and so through bFunMayCloseMainWindow.
    if (m_state.quit) close();
}

void TFGlowna::BackupTimerTimer() {
    // Called on every ten-minute tick, with the window as parent for anything it shows.
    runBackupTimerTick(this, m_state.err);
}
