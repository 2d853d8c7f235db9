#pragma once
// The list grid: a table view over a light model of strings, with the calls
// the windows use (rows and columns counting the fixed header row 0 and the
// fixed empty column 0, text at row/col, add a row, current row and column).
// Cells are kept as UTF-8 bytes in one buffer with an offset and a length
// each, and become QStrings only when read or painted: a list of a few
// hundred thousand outcrops costs little more than its text.

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QTableView>
#include <QVarLengthArray>
#include <functional>
#include <algorithm>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <type_traits>
#include <vector>

// Raw room for the grid's buffers: a small one on the heap, a large one in a
// mapping of its own asked for in 2 MB pages where the system has them.
// Filling a large list touches tens of megabytes of new memory; page by page
// (4 KB) that is thousands of faults, which cost more than the fill itself.
class MemoriaGrid {
public:
    MemoriaGrid() = default;
    ~MemoriaGrid() { libera(); }
    MemoriaGrid(const MemoriaGrid &) = delete;
    MemoriaGrid &operator=(const MemoriaGrid &) = delete;
    void swap(MemoriaGrid &o) noexcept
    {
        std::swap(m_dados, o.m_dados);
        std::swap(m_bytes, o.m_bytes);
        std::swap(m_mapeada, o.m_mapeada);
    }
    char *dados() const { return m_dados; }
    qsizetype bytes() const { return m_bytes; }
    // Room for at least `bytes`, the first `manter` bytes kept.
    void cresce(qsizetype bytes, qsizetype manter);
    // Has the system map the pages of bytes [de, ate) now, in one call: a
    // list about to fill room it has just reserved would otherwise take a
    // page fault every 4 KB, which costs more than the bytes written (a
    // 10,000-row first fill spent a third of its time in them).
    void preenche(qsizetype de, qsizetype ate) noexcept;

private:
    void libera() noexcept;
    char *m_dados = nullptr;
    qsizetype m_bytes = 0;
    bool m_mapeada = false;
};

// A growing array of plain values over MemoriaGrid. Emptying keeps the room.
template <class T> class VetorGrid {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    qsizetype size() const { return m_n; }
    qsizetype capacity() const { return m_mem.bytes() / qsizetype(sizeof(T)); }
    T *data() { return reinterpret_cast<T *>(m_mem.dados()); }
    const T *data() const { return reinterpret_cast<const T *>(m_mem.dados()); }
    T &operator[](qsizetype i) { return data()[i]; }
    const T &operator[](qsizetype i) const { return data()[i]; }
    T *begin() { return data(); }
    T *end() { return data() + m_n; }
    // Room for n, mapped at once: what is reserved is about to be written.
    void reserve(qsizetype n)
    {
        if (n <= capacity())
            return;
        m_mem.cresce(n * qsizetype(sizeof(T)), m_n * qsizetype(sizeof(T)));
        m_mem.preenche(m_n * qsizetype(sizeof(T)), n * qsizetype(sizeof(T)));
    }
    void clear() { m_n = 0; }
    void resize(qsizetype n, T valor = T{})
    {
        if (n > m_n) {
            garante(n);
            std::fill(data() + m_n, data() + n, valor);
        }
        m_n = n;
    }
    void append(const T *valores, qsizetype n)
    {
        if (n <= 0)
            return;
        garante(m_n + n);
        std::memcpy(data() + m_n, valores, size_t(n) * sizeof(T));
        m_n += n;
    }
    void swap(VetorGrid &o) noexcept
    {
        m_mem.swap(o.m_mem);
        std::swap(m_n, o.m_n);
    }

private:
    void garante(qsizetype n)
    {
        if (n > capacity())
            m_mem.cresce(std::max({n, 2 * capacity(), qsizetype(64)}) * qsizetype(sizeof(T)),
                         m_n * qsizetype(sizeof(T)));
    }
    MemoriaGrid m_mem;
    qsizetype m_n = 0;
};

// A grid's rows as a value: the cells of each row as places in one buffer of
// UTF-8 bytes. A list's read fills one of these, away from the screen; the
// grid then takes it whole (a swap of buffers, no row copied).
class LinhasGrid {
public:
    explicit LinhasGrid(int cols = 0) : m_cols(cols) {}
    LinhasGrid(const LinhasGrid &) = delete;
    LinhasGrid &operator=(const LinhasGrid &) = delete;
    void swap(LinhasGrid &o) noexcept;

    int cols() const { return m_cols; }
    int linhas() const { return m_rows; }
    // Appends a row: values for columns 1.. (column 0 stays empty).
    void adicionaLinha(std::vector<QString> &&valores);
    // The same from UTF-8 texts, as a query hands them over; copied.
    void adicionaLinhaUtf8(std::initializer_list<QByteArrayView> valores) { acrescenta(1, valores.begin(), qsizetype(valores.size())); }
    // Room for `mais` rows after these, as a hint: the text is sized from
    // the first rows added after the call, and room the memory cannot give
    // at once is not taken (the rows still come, into buffers that grow).
    void reserva(int mais);
    // Rows the buffers have room for (0 before a first fill).
    int linhasComLugar() const { return m_cols > 0 ? int(m_cells.capacity() / m_cols) : 0; }
    QString texto(int linha, int col) const;

    // Appends a row from texts for the columns from `primeira` on; the
    // other cells stay empty. A text that does not fit leaves the rows as
    // they were.
    void acrescenta(int primeira, const QByteArrayView *textos, qsizetype n) { fechaLinha(preparaLinha(primeira, textos, n)); }
    // Room for `rows` rows in all; false, and nothing changed, when the
    // memory cannot hold that much at once.
    bool reserve(int rows);
    // No rows left; the buffers keep their room for the next fill.
    void esvazia();
    void mudaColunas(int n);
    void mudaLinhas(int n);
    void poeTexto(int linha, int col, const QString &text);
    void limpaTextos();
    qsizetype bytes() const;
    std::vector<int> maisLongas(int col, int n) const;

private:
    friend class GridModel;
    // A cell's place in m_texto; {0, 0} is the empty text.
    struct Celula {
        quint32 inicio;
        quint32 tamanho;
    };
    using Linha = QVarLengthArray<Celula, 16>;
    QString textoDe(const Celula &c) const
    {
        return c.tamanho ? QString::fromUtf8(m_texto.data() + c.inicio, c.tamanho) : QString();
    }
    Celula guarda(QByteArrayView utf8);
    // The row's texts stored, the rows not yet grown: what fails leaves them as they were.
    Linha preparaLinha(int primeira, const QByteArrayView *textos, qsizetype n);
    void fechaLinha(const Linha &linha);
    void compactaSeConvier();
    void acompanhaReserva();

    // The rows the first ones after a reserve are counted on to size the text.
    static constexpr int kAmostra = 256;

    int m_cols = 0;
    int m_rows = 0;
    VetorGrid<Celula> m_cells; // row-major, m_rows * m_cols
    VetorGrid<char> m_texto;   // the cells' UTF-8 bytes, one after another
    qsizetype m_lixo = 0;  // bytes of m_texto no cell points to any more
    int m_previstas = 0;   // the rows a reserve announced, until the text is sized
    int m_linhasAmostra = 0;       // rows and text bytes when it was made
    qsizetype m_textoAmostra = 0;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    int cols() const { return m_linhas.cols(); }
    int dataRows() const { return m_linhas.linhas(); }
    void setCols(int n);
    void setDataRows(int n);
    void clearCells();
    QString cell(int dataRow, int col) const { return m_linhas.texto(dataRow, col); }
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
    // Room for `rows` rows in all. The room for their texts follows from
    // the first rows added after the call: a list sized once costs no copies
    // of the buffers as it grows. A hint: false, and nothing changed, when
    // the memory cannot hold that much at once.
    bool reserve(int rows) { return m_linhas.reserve(rows); }
    // Rows the cell buffer has room for.
    int linhasComLugar() const { return m_linhas.linhasComLugar(); }
    // Bytes held for the cells (texts and their places), for the benchmarks.
    qsizetype bytesCelulas() const { return m_linhas.bytes(); }
    // The data rows of the `n` longest texts of column `col` (in bytes), longest first.
    std::vector<int> maisLongas(int col, int n) const { return m_linhas.maisLongas(col, n); }
    // The rows become `linhas`' in one reset, and `linhas` gets the old
    // ones: buffers change hands, no row is copied.
    void troca(LinhasGrid &linhas);
    // When neither holds a row, their buffers change hands with no signal
    // (nothing a view shows changes): a list emptied before a read lends
    // that read the room of its last fill. Whether they did.
    bool trocaSemLinhas(LinhasGrid &linhas) noexcept;

private:
    void acrescenta(int primeira, const QByteArrayView *textos, qsizetype n);

    LinhasGrid m_linhas;
    int m_bulk = 0;
    std::vector<QString> m_headers;
    std::vector<Qt::Alignment> m_align;
};

class QLabel;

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
    // Width in pixels of the view the rows are shown in: the grid less its
    // frame, and less the vertical scroll bar when the rows do not fit.
    int larguraVisivel() const;
    // Width in pixels that shows the widest text of the column whole (its
    // header's included).
    int larguraDoTexto(int col) const;
    // The column takes the room the other columns leave in the view, or its
    // widest text's width when that is more (then the view scrolls to it).
    void estendeColuna(int col);

    // Many rows at once: one model reset instead of a signal per row.
    class Lote {
    public:
        // `reservar`: the rows about to be added, when known, so the
        // buffers are sized once instead of growing from row to row. Only a
        // hint: more or fewer rows may come, and room the memory cannot give
        // at once is not taken.
        explicit Lote(Grid &g, int reservar = 0);
        ~Lote();
    private:
        Grid &m_grid;
    };

    // A list that could not be read (its file held by another user past
    // the wait, or the wait given up) says so over its empty rows until it
    // is read again: an empty list would say there is nothing.
    void setNaoLida(bool naoLida);
    bool naoLida() const;
    // The rows a list's read fills, away from the screen (Grid::le).
    using Linhas = LinhasGrid;
    // A list's read without its show, for a read that takes it in with
    // others (a window's switch of mode reads the list beside it): the rows
    // enche adds, and a failure (not a lock's) kept with the rows read
    // before it. `le` runs inside the caller's part, from no rows each try.
    struct Leitura {
        explicit Leitura(int cols) : linhas(cols) {}
        Linhas linhas;
        std::exception_ptr erro;
        void le(const std::function<void(Linhas &)> &enche);
    };
    // The show: the grid takes the rows in one reset (buffers swapped, no
    // row copied), then the failure the read kept comes out.
    void mostra(Leitura &l);
    // Reads the list, then shows it: Leitura::le as a part of the user's
    // step (run again from no rows when it meets a lock), then mostra.
    // During a wait the grid is as it was (rows, current row, scroll);
    // given up (false), it is emptied and says it was not read.
    bool le(const std::function<void(Linhas &)> &enche);

    GridModel *modelo() const { return m_model; }
    // Data rows the grid holds room for (0 before its first fill).
    int linhasComLugar() const { return m_model->linhasComLugar(); }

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
    QLabel *m_naoLida = nullptr;
    std::vector<int> m_larguraPedida; // pixels, per column; -1 none asked
    mutable std::vector<int> m_larguraTexto; // larguraDoTexto per column; -1 not measured since the last change
};

int twipsParaPixels(int twips);
