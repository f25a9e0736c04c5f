#pragma once

#include <QString>

namespace cli {

// Keeps a deck's picture folder as it was until the command that rebuilds it
// has succeeded. Made before the rebuild, it moves an existing folder aside
// (a rename beside it, so nothing is copied); commit() then deletes the old
// pictures. Destroyed without commit(), it takes away whatever the rebuild
// left at the folder's place and puts the old folder back, and removes the
// shared Quillory_images folder again when it was made for nothing.
class PictureFolderGuard {
public:
    // Throws CommandFailure when an existing folder cannot be moved aside.
    explicit PictureFolderGuard(const QString& folder);
    ~PictureFolderGuard();
    PictureFolderGuard(const PictureFolderGuard&) = delete;
    PictureFolderGuard& operator=(const PictureFolderGuard&) = delete;

    void commit();

private:
    QString m_folder;
    QString m_aside; // empty when there was no folder to keep
    bool m_parentExisted = false;
    bool m_committed = false;
};

}
