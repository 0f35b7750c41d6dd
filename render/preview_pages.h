#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

#include "file_stamp.h"
#include "page_picture.h"

struct PreviewRequests;

// The main window's preview of the two pages: a picture of the blank official form under each
// page, with the page picture stretched over it. The blank forms are kept apart from the
// drawing, so a rendering never paints over the text of the one before.
class PreviewPages {
public:
    // Where a page lands on its blank-form picture (the page corner of the pictures).
    static constexpr QRectF kPageRect{74, 74, 883, 1314};
    // A page with no blank-form picture yet: a white sheet of the pictures' size.
    static constexpr QSize kImageSize{1031, 1462};

    // Loads the pictures a preview rendering named; a page without a readable one keeps its own.
    // A picture already shown is read again only when its file changed: every click shows one.
    void takeBackgrounds(const PreviewRequests& requests);
    // Page 1 or 2 as the preview shows it.
    QImage composed(int page, const PagePicture& picture) const;

    // The pages of a preview rendering, each waiting to be composed until its tab shows: a
    // click pays for the page in view only.
    void setWaitingPages(const std::array<PagePicture, 2>& pages);
    // Page 1 or 2 composed if it is waiting, and no longer waiting; a null image otherwise.
    QImage takeWaiting(int page);
    // Nothing waits any more: the pages shown stay as they are.
    void dropWaiting() { m_waiting = {}; }

private:
    struct Background {
        QString path;
        FileStamp stamp;
        QImage image;  // ready to paint on: 32 bits a pixel, with a resolution
    };
    Background m_background[2];
    std::array<std::optional<PagePicture>, 2> m_waiting;
};
