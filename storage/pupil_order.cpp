/*
 * Builds a byte key for each display name by upper-casing ASCII letters, folding the Polish
 * letters to plain capitals and encoding the result in Windows-1250. Pupils are then ordered by
 * comparing those keys as unsigned bytes. sortedForTree computes every key once, stable-sorts a
 * list of indices by those keys and copies the entries out in that order, so pupils with equal
 * keys keep their input order.
 */
#include "pupil_order.h"

#include <algorithm>

#include "cp1250.h"

namespace {

// Only these letters are folded; others (é, ü, ...) keep their own bytes and sort after Z.
QChar foldedPolishLetter(QChar c) {
    static const QString polish = QStringLiteral("ąĄćĆęĘłŁńŃśŚóÓżŻźŹ");
    static const QString plain = QStringLiteral("AACCEELLNNSSOOZZZZ");
    // Both strings are 18 characters long and aligned by position, so the replacement is the plain
    // letter at the same index; e.g. 'ż' sits at index 14 of `polish`, and index 14 of `plain` is
    // 'Z'. Editing one string without the other shifts every mapping after the edit.
    const qsizetype at = polish.indexOf(c);
    return at < 0 ? c : plain.at(at);
}

bool keyLess(const QByteArray& a, const QByteArray& b) {
    // Plain char may be signed, so without the casts a byte of 0x80 or above would compare as
    // negative and sort before 'A' instead of after 'Z'.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

QByteArray pupilSortKey(const QString& displayName) {
    QString key = displayName;
    for (QChar& c : key) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            // Shifts by the distance between the two ranges; e.g. 'k' (0x6B) becomes 0x4B, 'K'.
            // Upper-case ASCII reaches foldedPolishLetter, which returns it unchanged.
            c = QChar(c.unicode() - u'a' + u'A');
        } else {
            c = foldedPolishLetter(c);
        }
    }
    return cp1250::fromUnicode(key);
}

StudentList sortedForTree(StudentList students) {
    QList<QByteArray> keys;
    keys.reserve(students.size());
    for (const StudentListEntry& entry : students) keys.append(pupilSortKey(entry.displayName));

    // Sorting indices rather than entries lets each comparison use the precomputed keys;
    // stable_sort keeps equal keys in their original order.
    QList<qsizetype> order(students.size());
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keyLess(keys.at(a), keys.at(b)); });

    StudentList sorted;
    sorted.reserve(students.size());
    for (qsizetype i : order) sorted.append(students.at(i));
    return sorted;
}
