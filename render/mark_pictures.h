#pragma once

#include <QImage>
#include <QPicture>
#include <QString>

// The pictures of the two marks (the eagle, a vector picture, and the stamp place, a bitmap),
// read once and kept while their files stay as they were: a class prints the same marks on
// every certificate. A file that changes (time or size) is read again.

// The eagle picture at `path`; false when the file cannot be read as one.
bool bFunMarkPicture(const QString& path, QPicture& picture);

// The stamp bitmap at `path`; a null image when the file cannot be read as a picture. A bitmap
// of at most 256 colours comes as an 8-bit image of exactly those colours: the same pixels, and
// a page picture, which stores its images compressed, writes and reads it three times faster.
QImage imgFunMarkImage(const QString& path);
