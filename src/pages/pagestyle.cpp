/*
 * Builds a page style from the document's current fonts and string count, and puts a surface back
 * to the body font between drawings.
 */
#include "pages/pagestyle.h"

#include "platform/surface.h"
#include "score/document.h"

PageStyle::PageStyle(const Document& doc, const Metrics& m, const Profile& p, TextWidthFn mainWidth)
    : metrics(m), profile(p), numStrings(doc.NumStrings), bodyFontName(doc.BodyFontName),
      bodyFontSize(doc.BodyFontSize), titleFontName(doc.TitleFontName),
      titleFontSize(doc.TitleFontSize), mainTextWidth(std::move(mainWidth))
{
}

void PageStyle::setBodyFont(Surface& s) const
{
    s.setFontName(bodyFontName);
    s.setFontSize(bodyFontSize);
}
