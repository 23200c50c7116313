// Renders a manual written in Markdown to PDF: mdtopdf <manual.md> <manual.pdf>.
//
// The first level-1 heading is the manual's title (the PDF's title too) and stands with the
// text after it on the title page, followed by a list of the chapters with their pages; every
// level-2 heading starts a chapter on a new page. Pictures are read relative to the Markdown
// file and shrunk to the width of the text where they are wider. Each page has a footer with
// the title and the page number. Run on the offscreen platform (QT_QPA_PLATFORM=offscreen).
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kBodyPoints = 10.0;
constexpr int kResolution = 300;  // dots per inch of the layout and the page

double Points(double points) { return points * kResolution / 72.0; }

struct Chapter {
  QString title;
  int position = 0;  // of its heading block in the document
};

std::vector<Chapter> Chapters(const QTextDocument& doc) {
  std::vector<Chapter> chapters;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() == 2) chapters.push_back({b.text(), b.position()});
  return chapters;
}

QString Title(const QTextDocument& doc) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() == 1) return b.text();
  return {};
}

// Chapters on new pages, spacing around headings, code blocks shaded.
void FormatBlocks(QTextDocument& doc) {
  QTextCursor cursor(&doc);
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat format = b.blockFormat();
    const int level = format.headingLevel();
    if (level == 2) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (level >= 2) {
      format.setTopMargin(Points(level == 2 ? 4 : 10));
      format.setBottomMargin(Points(4));
    }
    // Code in the text's own size.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat chars = fragment.charFormat();
      if (!chars.fontFixedPitch() || chars.isImageFormat()) continue;
      chars.setFontFamilies({"Liberation Mono"});
      chars.setFontPointSize(kBodyPoints * 0.92);
      QTextCursor part(&doc);
      part.setPosition(fragment.position());
      part.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      part.setCharFormat(chars);
    }
    const bool code = format.hasProperty(QTextFormat::BlockCodeFence) || format.nonBreakableLines();
    if (code) {
      format.setBackground(QColor(240, 240, 236));
      format.setLeftMargin(Points(6));
    }
    cursor.setPosition(b.position());
    cursor.setBlockFormat(format);
  }
}

// Tables with thin collapsed borders, padded cells and a shaded head row.
void FormatTables(QTextFrame* frame) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      QTextTableFormat format = table->format();
      format.setBorder(Points(0.5));
      format.setBorderBrush(QColor(150, 150, 150));
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorderCollapse(true);
      format.setCellPadding(Points(1.8));
      format.setCellSpacing(0);
      format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      format.setHeaderRowCount(1);
      table->setFormat(format);
      for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        QTextCharFormat head = cell.format();
        head.setBackground(QColor(228, 232, 238));
        cell.setFormat(head);
      }
    }
    FormatTables(child);
  }
}

// Every picture at its size on a 96 dpi screen, or smaller where that is wider than the text or
// taller than most of a page (a picture is never cut by a page break). A picture's size is
// given in pixels of such a screen; the layout scales it to the page.
bool SizeImages(QTextDocument& doc, double textWidth, double pageHeight, const QString& file) {
  const double screenWidth = textWidth * 96.0 / kResolution;
  const double screenHeight = 0.8 * pageHeight * 96.0 / kResolution;
  bool ok = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      const QVariant data = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
      const QImage picture = data.value<QImage>();
      if (picture.isNull()) {
        std::fprintf(stderr, "%s: the picture %s cannot be read\n", qPrintable(file), qPrintable(image.name()));
        ok = false;
        continue;
      }
      double width = picture.width(), height = picture.height();
      const double scale = std::min({1.0, screenWidth / width, screenHeight / height});
      width *= scale;
      height *= scale;
      image.setWidth(width);
      image.setHeight(height);
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
  }
  return ok;
}

// A heading in the last tenth of a page goes to the next page with the text it heads.
void KeepHeadingsWithText(QTextDocument& doc) {
  const double page = doc.pageSize().height();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat format = b.blockFormat();
    if (format.headingLevel() < 3) continue;
    const double top = doc.documentLayout()->blockBoundingRect(b).top();
    if (std::fmod(top, page) < 0.9 * page) continue;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor(b);
    cursor.setBlockFormat(format);
  }
}

int PageOf(QTextDocument& doc, int position) {
  const QTextBlock block = doc.findBlock(position);
  const QRectF r = doc.documentLayout()->blockBoundingRect(block);
  return static_cast<int>(r.top() / doc.pageSize().height()) + 1;
}

// The list of chapters before the first one, each with its page on the right. The pages are
// known only once the document is laid out with the list in it, so the list is written with
// wide enough numbers first and then with the real ones.
void WriteContents(QTextDocument& doc, double textWidth) {
  std::vector<Chapter> chapters = Chapters(doc);
  if (chapters.empty()) return;
  QTextCursor cursor(&doc);
  cursor.setPosition(chapters.front().position);
  cursor.movePosition(QTextCursor::PreviousBlock);
  cursor.movePosition(QTextCursor::EndOfBlock);
  const int start = cursor.position();
  QTextBlockFormat heading;
  heading.setTopMargin(Points(18));
  heading.setBottomMargin(Points(6));
  QTextCharFormat headingChars;
  headingChars.setFontPointSize(kBodyPoints * 1.3);
  headingChars.setFontWeight(QFont::Bold);
  cursor.insertBlock(heading, headingChars);
  cursor.insertText("Contents");
  QTextBlockFormat line;
  // Tab positions are given in pixels of a 96 dpi screen, as pictures are.
  line.setTabPositions({QTextOption::Tab((textWidth - Points(1)) * 96.0 / kResolution, QTextOption::RightTab)});
  line.setTopMargin(Points(1.5));
  QTextCharFormat lineChars;
  lineChars.setFontPointSize(kBodyPoints);
  std::vector<int> numbers;  // positions of the page numbers
  for (const Chapter& c : chapters) {
    cursor.insertBlock(line, lineChars);
    cursor.insertText(c.title + "\t");
    numbers.push_back(cursor.position());
    cursor.insertText("000");
  }
  const int added = cursor.position() - start;
  std::vector<int> pages;
  for (const Chapter& c : chapters) pages.push_back(PageOf(doc, c.position + added));
  for (std::size_t k = numbers.size(); k-- > 0;) {
    QTextCursor number(&doc);
    number.setPosition(numbers[k]);
    number.setPosition(numbers[k] + 3, QTextCursor::KeepAnchor);
    number.insertText(QString::number(pages[k]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: mdtopdf <manual.md> <manual.pdf>\n");
    return 2;
  }
  const QString input = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  QFile source(input);
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  const QString markdown = QString::fromUtf8(source.readAll());

  // Written beside its name and moved into place once whole.
  const QString partial = output + ".writing";
  {
    QPdfWriter writer(partial);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(22, 20, 22, 24), QPageLayout::Millimeter);
    writer.setCreator("Korvane");

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    QFont font("Liberation Sans");
    font.setPointSizeF(kBodyPoints);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(input).absolutePath() + "/"));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

    const QRect body = writer.pageLayout().paintRectPixels(writer.resolution());
    const double footer = Points(22);
    doc.setPageSize(QSizeF(body.width(), body.height() - footer));
    FormatBlocks(doc);
    FormatTables(doc.rootFrame());
    if (!SizeImages(doc, body.width(), doc.pageSize().height(), input)) return 1;
    KeepHeadingsWithText(doc);
    WriteContents(doc, body.width());

    const QString title = Title(doc);
    writer.setTitle(title);
    QPainter painter(&writer);
    QFont small("Liberation Sans");
    small.setPointSizeF(kBodyPoints * 0.8);
    const double pageHeight = doc.pageSize().height();
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.save();
      painter.translate(0, -page * pageHeight);
      // Within the page, by a dot on either side: what merely touches its edge is drawn only on
      // the page it lies on.
      const QRectF clip(0, page * pageHeight + 1, body.width(), pageHeight - 2);
      doc.drawContents(&painter, clip);
      painter.restore();
      if (page == 0) continue;
      const double y = pageHeight + footer / 2;
      painter.setPen(QPen(QColor(160, 160, 160), Points(0.4)));
      painter.drawLine(QPointF(0, y - Points(4)), QPointF(body.width(), y - Points(4)));
      painter.setFont(small);
      painter.setPen(QColor(90, 90, 90));
      const QRectF line(0, y, body.width(), footer / 2);
      painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, title);
      painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QString::number(page + 1));
    }
    if (!painter.end()) {
      std::fprintf(stderr, "%s: cannot be written\n", qPrintable(partial));
      return 1;
    }
  }
  QFile::remove(output);
  if (!QFile::rename(partial, output)) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
