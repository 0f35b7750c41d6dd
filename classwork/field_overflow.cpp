/*
 * Finds data texts that print wider than their calibrated field. Each calibration entry is matched
 * to a form component, either an edit or combo box by name or one line of a memo, and the text's
 * width from iFunEntryTextWidth is compared with the entry's horizontal extent.
 */
#include "field_overflow.h"

#include <QHash>

#include "forms/field_model.h"
#include "render/page_drawing.h"

namespace {

int fieldWidth(const CalibrationEntry& entry) {
    // qAbs, so an entry calibrated right to left still gives a positive width.
    return qAbs(entry.x2 - entry.x1);
}

bool isDataText(ComponentKind kind) {
    return kind == ComponentKind::Edit || kind == ComponentKind::ComboBox;
}

}  // namespace

bool bFunTextOverflows(const CalibrationEntry& entry, const QString& text) {
    return iFunEntryTextWidth(entry, text) > fieldWidth(entry);
}

QList<FieldOverflow> overflowingFields(const FormModel& form, const CalibrationList& entries) {
    QList<FieldOverflow> found;
    // A memo's entries stand together in line order, as the renderer counts them.
    QHash<QString, int> nextLine;
    for (const CalibrationEntry& entry : entries) {
        QString component;
        QString text;
        int line = -1;
        const int index = form.indexOf(entry.name);
        if (index >= 0 && isDataText(form.component(index).kind)) {
            component = form.component(index).name;
            text = form.component(index).text;
        } else if (entry.name.contains(QLatin1String("_DATA_MEMO"))) {
            // The entry name is the memo's name plus two trailing characters; the n-th such entry
            // met is taken as line n, counted per memo in nextLine.
            const QString memo = entry.name.left(entry.name.size() - 2);
            if (!form.hasComponent(memo)) continue;
            line = nextLine.value(memo, 0);
            nextLine[memo] = line + 1;
            component = memo;
            // A line the memo does not have reads as empty and is skipped below.
            text = line < form.lineCount(memo) ? form.line(memo, line) : QString();
        } else {
            continue;
        }
        if (text.isEmpty() || !bFunTextOverflows(entry, text)) continue;
        found << FieldOverflow{component, line, iFunEntryTextWidth(entry, text), fieldWidth(entry)};
    }
    return found;
}
