/*
 * Turns file-system and database failures into short Polish reasons for the user. The read and
 * write checks probe a path with stat, open and access before any real work, and return an empty
 * string when nothing stands in the way. System error numbers and the code names made by
 * CppSQLite3Exception::codeName map to fixed phrases, with a generic phrase for anything unlisted.
 * The write check also inspects the directory the file is replaced in, found after following a
 * link through strFunReplacedFile.
 */
#include "file_problem.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "safe_replace.h"

namespace {

std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Returns an empty string for a regular file, so callers go on only when it is empty.
QString kindProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return QStringLiteral("To jest katalog, a nie plik");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("To nie jest zwykły plik, tylko potok, urządzenie lub gniazdo");
    return QString();
}

// The directory a file at `path` lives in, after following a link at `path` itself, as the
// replacement does.
std::string directoryOf(const QString& path) {
    // Worked cases: "/a/b.db" gives "/a", "/b.db" gives "/", and a bare "b.db" with no slash gives
    // ".".
    const std::string file = native(strFunReplacedFile(path));
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

QString strFunSystemErrorReason(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Plik nie istnieje");
        case EACCES:
        case EPERM:
            return QStringLiteral("Brak uprawnień do tego pliku");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("Brak miejsca na dysku");
        case EROFS:
            return QStringLiteral("Dysk jest tylko do odczytu");
        case EISDIR:
            return QStringLiteral("To jest katalog, a nie plik");
        case ELOOP:
            return QStringLiteral("Dowiązania symboliczne tworzą pętlę");
        case ENAMETOOLONG:
            return QStringLiteral("Nazwa pliku jest za długa");
        case EIO:
            return QStringLiteral("Błąd wejścia-wyjścia dysku");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("Plik jest zajęty przez inny program");
        default:
            // Unlisted codes still show their number, so the user has something to report.
            return QStringLiteral("Błąd systemu nr %1").arg(code);
    }
}

QString strFunReadProblem(const QString& path) {
    const std::string file = native(path);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return strFunSystemErrorReason(errno);
    const QString kind = kindProblem(info);
    if (!kind.isEmpty()) return kind;
    // Permission bits alone do not prove the file can be read, so it is actually opened and then
    // closed at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A refused open gets read-specific wording, unlike the general permission phrase of
        // strFunSystemErrorReason.
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("Brak uprawnień do odczytu pliku");
        return strFunSystemErrorReason(errno);
    }
    ::close(fd);
    return QString();
}

QString strFunWriteProblem(const QString& path) {
    // An empty path is reported as a missing file instead of being passed to stat.
    if (path.isEmpty()) return strFunSystemErrorReason(ENOENT);
    const std::string file = native(path);
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        const QString kind = kindProblem(info);
        if (!kind.isEmpty()) return kind;
        // The owner may still write after a chmod, so this is checked by the bits, not only by
        // access() (which lets root write anything).
        const bool writable = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                              ::access(file.c_str(), W_OK) == 0;
        if (!writable) return QStringLiteral("Plik jest tylko do odczytu");
    } else if (errno != ENOENT) {
        return strFunSystemErrorReason(errno);
    }
    const std::string directory = directoryOf(path);
    struct stat dirInfo {};
    if (::stat(directory.c_str(), &dirInfo) != 0 || !S_ISDIR(dirInfo.st_mode))
        return QStringLiteral("Katalog, w którym miałby leżeć plik, nie istnieje");
    // The replacement is written beside the file and renamed over it.
    if (::access(directory.c_str(), W_OK | X_OK) != 0)
        return QStringLiteral("Brak uprawnień do zapisu w katalogu pliku");
    return QString();
}

QString strFunDatabaseProblem(const QString& codeName) {
    // A code name not listed here falls through to the reason that the file is not a valid
    // certificate file.
    if (codeName == QLatin1String("SQLITE_BUSY") || codeName == QLatin1String("SQLITE_LOCKED"))
        return QStringLiteral("Plik jest zablokowany przez inny program");
    // This is the name codeName gives kHotJournal, which openReadOnly raises.
    if (codeName == QLatin1String("SQLITE_READONLY_ROLLBACK"))
        return QStringLiteral(
            "Zapis pliku nie został dokończony (obok leży jego dziennik z końcówką „-journal”); "
            "nie odczytano go, by nie pokazać niepełnych danych");
    if (codeName == QLatin1String("SQLITE_CANTOPEN") || codeName == QLatin1String("SQLITE_PERM"))
        return QStringLiteral("Nie można otworzyć pliku");
    if (codeName == QLatin1String("SQLITE_IOERR")) return QStringLiteral("Błąd odczytu pliku");
    if (codeName == QLatin1String("SQLITE_NOMEM")) return QStringLiteral("Brak pamięci");
    return QStringLiteral("Plik nie jest prawidłowym plikiem świadectw");
}

QString strFunUnreadableTableReason(const QString& codeName) {
    if (codeName == QLatin1String("SQLITE_CORRUPT"))
        return QStringLiteral("uszkodzona zawartość tabeli");
    // The layer's own code name, raised for example by columnIndex when a named column is absent,
    // is read as the table lacking the student-data columns.
    if (codeName == QLatin1String("CPPSQLITE_ERROR"))
        return QStringLiteral("tabela nie ma kolumn danych ucznia");
    if (codeName == QLatin1String("SQLITE_IOERR")) return QStringLiteral("błąd odczytu pliku");
    if (codeName == QLatin1String("SQLITE_NOMEM")) return QStringLiteral("brak pamięci");
    return QStringLiteral("błąd odczytu tabeli");
}

bool bFunSameFile(const QString& first, const QString& second) {
    struct stat a {
    }, b{};
    // A path that cannot be stat-ed is never treated as the same file.
    if (::stat(native(first).c_str(), &a) != 0 || ::stat(native(second).c_str(), &b) != 0)
        return false;
    // Comparing device and inode makes two names for one file match, for example through a link.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool bFunIsUtf8Name(const QByteArray& nativeName) {
    // Bytes that are not valid UTF-8 decode to replacement characters and encode back differently,
    // so the comparison fails.
    return QString::fromUtf8(nativeName).toUtf8() == nativeName;
}

QString strFunNotUtf8NameReason() {
    return QStringLiteral("Nazwa pliku nie jest zapisana w UTF-8; zmień ją i spróbuj ponownie");
}

QString strFunCannotWriteMessage(const QString& path, const QString& reason) {
    // Example: "Nie można zapisać pliku: /x.db", a line break, then "Brak miejsca na dysku.".
    return QStringLiteral("Nie można zapisać pliku: ") + path + QLatin1Char('\n') + reason +
           QLatin1Char('.');
}
