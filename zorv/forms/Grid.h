#pragma once
// The list grid: a table view over a light model of strings, with the calls
// the windows use (rows and columns counting the fixed header row 0 and the
// fixed empty column 0, text at row/col, add a row, current row and column).
// Cells are kept as UTF-8 bytes in one buffer with an offset and a length
// each, and become QStrings only when read or painted: a list of a few
// hundred thousand outcrops costs little more than its text.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QTableView>
#include <initializer_list>
#include <vector>

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    int cols() const { return m_cols; }
    int dataRows() const { return m_rows; }
    void setCols(int n);
    void setDataRows(int n);
    void clearCells();
    QString cell(int dataRow, int col) const;
    void setCell(int dataRow, int col, const QString &text);
    QString header(int col) const;
    void setHeader(int col, const QString &text);
    void setAlignment(int col, Qt::Alignment a);
    void appendRow(std::vector<QString> &&cells);
    // Appends a row from UTF-8 texts for the columns from `primeira` on;
    // the other cells stay empty. The texts are copied.
    void appendRowUtf8(int primeira, std::initializer_list<QByteArrayView> textos);
    void beginBulk();
    void endBulk();
    void reserve(int rows);
    // Bytes held for the cells (texts and their places), for the benchmarks.
    qsizetype bytesCelulas() const;

private:
    // A cell's place in m_texto; {0, 0} is the empty text. Trivial, so the
    // list grows by realloc instead of copying.
    struct Celula {
        quint32 inicio;
        quint32 tamanho;
    };
    Celula guarda(QByteArrayView utf8);
    QString textoDe(const Celula &c) const;
    void esvazia();
    void compactaSeConvier();

    int m_cols = 0;
    int m_rows = 0;
    int m_bulk = 0;
    QList<Celula> m_cells; // row-major, m_rows * m_cols
    QByteArray m_texto;    // the cells' UTF-8 bytes, one after another
    qsizetype m_lixo = 0;  // bytes of m_texto no cell points to any more
    std::vector<QString> m_headers;
    std::vector<Qt::Alignment> m_align;
};

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // Empties every cell and header (rows and columns stay).
    void clear();
    int rows() const;                 // header row included
    void setRows(int n);              // at least 1
    int cols() const;
    void setCols(int n);
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Appends a row whose cells start at column 0.
    void addItem(const QStringList &cells);
    // Appends a row: values for columns 1.. (column 0 stays empty).
    void adicionaLinha(std::vector<QString> &&valores);
    // The same from UTF-8 texts, as a query hands them over: no QString is
    // made until a cell is read or shown.
    void adicionaLinhaUtf8(std::initializer_list<QByteArrayView> valores);

    // Current row and column in grid terms: row 0 is the header row, so 0
    // means no data row is selected.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    QString text() const { return textMatrix(row(), col()); }

    // Widths in twips (15 per pixel); alignments as the classic settings:
    // 1 left/centre, 2 left/bottom, 6 right/top.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setColAlignment(int col, int setting);
    // Width in pixels that shows every column with a vertical scroll bar and
    // no horizontal one.
    int larguraDasColunas() const;

    // Many rows at once: one model reset instead of a signal per row.
    class Lote {
    public:
        explicit Lote(Grid &g, int reservar = 0);
        ~Lote();
    private:
        Grid &m_grid;
    };

    GridModel *modelo() const { return m_model; }

signals:
    void duploClique();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    // A column is never narrower than its header text, whatever width in
    // twips the window asked for: the twips were measured for a smaller font.
    void ajustaLargura(int col);
    GridModel *m_model;
    std::vector<int> m_larguraPedida; // pixels, per column; -1 none asked
};

int twipsParaPixels(int twips);
