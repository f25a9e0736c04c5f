#pragma once

#include <QMap>
#include <QString>

namespace docx {
class Document;
}

namespace My {

// Document row index (over all tables, from 0) -> path of that row's picture.
using PictureMap = QMap<int, QString>;

// Rebuilds the deck's picture folder from the document's pictures and says
// which row each picture file belongs to. The folder is emptied first, user
// files included, and removed again when no picture was written into it.
// Throws docx::DocxError; a failure after the folder was made removes it
// with what was written into it.
PictureMap GetImages(const QString& documentPath, const QString& pictureFolderPath);
// The same over a document that the caller goes on reading afterwards.
PictureMap GetImages(docx::Document& document, const QString& pictureFolderPath);
// The same with the files written into `writtenTo`, a folder that takes the
// picture folder's place later; the map names them in the picture folder.
PictureMap GetImages(docx::Document& document, const QString& pictureFolderPath, const QString& writtenTo);

// Takes back a picture folder that GetImages made, for a Create that fails
// after it. Links inside are removed as links, never followed.
void removePictureFolder(const QString& pictureFolderPath);

}
