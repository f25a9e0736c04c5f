#pragma once

#include "docx/DocxBody.h"

#include <QString>

#include <memory>
#include <optional>

namespace docx {

class Package;

// The two kinds of word-processing package: WordprocessingML (.docx) and
// OpenDocument text (.odt). Both walk into the same body.
enum class Markup : quint8 { Wordprocessing, OpenDocument };

// A document opened once for all its readers. Nothing is read when it is
// made: the package opens at the first use and the main part is walked at
// the first call of body(), so a caller decides what happens before the
// document is touched. Both throw DocxError.
class Document {
public:
    explicit Document(const QString& path, Markup markup = Markup::Wordprocessing);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Package& package();
    const Body& body();

private:
    QString m_path;
    Markup m_markup;
    std::unique_ptr<Package> m_package;
    std::optional<Body> m_body;
};

}
