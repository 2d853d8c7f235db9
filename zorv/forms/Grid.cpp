#include "Grid.h"

#include "EsperaBanco.h"
#include "db/Borda.h"

#include <QLabel>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QVarLengthArray>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

int twipsParaPixels(int twips) { return (twips + 7) / 15; }

// ---- MemoriaGrid ---------------------------------------------------------

namespace {
constexpr qsizetype kPaginaGrande = qsizetype(2) << 20;
} // namespace

void MemoriaGrid::cresce(qsizetype bytes, qsizetype manter)
{
    char *novo = nullptr;
    bool mapeada = false;
#ifdef Q_OS_LINUX
    if (bytes >= kPaginaGrande) {
        bytes = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
        // One page more than asked, the ends given back, so the room starts
        // on a 2 MB boundary and each of its pages can be a large one.
        const size_t total = size_t(bytes + kPaginaGrande);
        void *p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            const auto inicio = reinterpret_cast<uintptr_t>(p);
            const uintptr_t alinhado = (inicio + uintptr_t(kPaginaGrande) - 1) & ~uintptr_t(kPaginaGrande - 1);
            if (alinhado > inicio)
                munmap(p, alinhado - inicio);
            const uintptr_t fim = alinhado + uintptr_t(bytes);
            if (inicio + total > fim)
                munmap(reinterpret_cast<void *>(fim), inicio + total - fim);
            novo = reinterpret_cast<char *>(alinhado);
            // Only a wish: without large pages the room works all the same.
            madvise(novo, size_t(bytes), MADV_HUGEPAGE);
            mapeada = true;
        }
    }
#endif
    if (!novo) {
        if (!m_mapeada) {
            // realloc keeps the bytes itself, often without moving them.
            void *p = std::realloc(m_dados, size_t(bytes));
            if (!p)
                throw std::bad_alloc();
            m_dados = static_cast<char *>(p);
            m_bytes = bytes;
            return;
        }
        novo = static_cast<char *>(std::malloc(size_t(bytes)));
        if (!novo)
            throw std::bad_alloc();
    }
    if (manter > 0)
        std::memcpy(novo, m_dados, size_t(manter));
    libera();
    m_dados = novo;
    m_bytes = bytes;
    m_mapeada = mapeada;
}

void MemoriaGrid::preenche(qsizetype de, qsizetype ate) noexcept
{
#ifdef Q_OS_LINUX
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    // Whole pages inside the room only; a few pages are not worth a call.
    constexpr uintptr_t pagina = 4096;
    constexpr qsizetype kMinimo = 16 * qsizetype(pagina);
    if (!m_dados || ate - de < kMinimo)
        return;
    const uintptr_t inicio = (reinterpret_cast<uintptr_t>(m_dados) + uintptr_t(de) + pagina - 1) & ~(pagina - 1);
    const uintptr_t fim = (reinterpret_cast<uintptr_t>(m_dados) + uintptr_t(std::min(ate, m_bytes))) & ~(pagina - 1);
    // Only a head start: a system without it faults the pages in as before.
    if (fim > inicio)
        madvise(reinterpret_cast<void *>(inicio), size_t(fim - inicio), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(de);
    Q_UNUSED(ate);
#endif
}

void MemoriaGrid::libera() noexcept
{
    if (!m_dados)
        return;
#ifdef Q_OS_LINUX
    if (m_mapeada)
        munmap(m_dados, size_t(m_bytes));
    else
#endif
        std::free(m_dados);
    m_dados = nullptr;
    m_bytes = 0;
    m_mapeada = false;
}

// ---- LinhasGrid ----------------------------------------------------------

namespace {
// The texts of `valores` as UTF-8 views, handed to fn while they live.
template <class Fn> void comoUtf8(const std::vector<QString> &valores, Fn &&fn)
{
    QVarLengthArray<QByteArray, 16> utf8;
    QVarLengthArray<QByteArrayView, 16> textos;
    for (const QString &v : valores)
        utf8.append(v.toUtf8());
    for (const QByteArray &t : utf8)
        textos.append(t);
    fn(textos.constData(), textos.size());
}
} // namespace

void LinhasGrid::swap(LinhasGrid &o) noexcept
{
    std::swap(m_cols, o.m_cols);
    std::swap(m_rows, o.m_rows);
    m_cells.swap(o.m_cells);
    m_texto.swap(o.m_texto);
    std::swap(m_lixo, o.m_lixo);
    std::swap(m_previstas, o.m_previstas);
    std::swap(m_linhasAmostra, o.m_linhasAmostra);
    std::swap(m_textoAmostra, o.m_textoAmostra);
}

QString LinhasGrid::texto(int r, int c) const
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
        return {};
    return textoDe(m_cells[qsizetype(r) * m_cols + c]);
}

LinhasGrid::Celula LinhasGrid::guarda(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return Celula{};
    if (m_texto.size() + utf8.size() > qsizetype(std::numeric_limits<quint32>::max()))
        throw std::length_error("grid text too large");
    const Celula c{quint32(m_texto.size()), quint32(utf8.size())};
    m_texto.append(utf8.data(), utf8.size());
    return c;
}

// No rows left. The buffers keep their room: a list is emptied to be filled
// again (every search, every return from an outcrop), and memory the program
// already holds is far cheaper to write than memory the system must map anew.
void LinhasGrid::esvazia()
{
    m_rows = 0;
    m_cells.clear();
    m_texto.clear();
    m_lixo = 0;
    m_previstas = 0;
}

// Texts replaced by poeTexto stay in the buffer until they are more than half
// of it; then the live ones are copied together.
void LinhasGrid::compactaSeConvier()
{
    if (m_lixo < 4096 || m_lixo * 2 < m_texto.size())
        return;
    VetorGrid<char> novo;
    novo.reserve(m_texto.size() - m_lixo);
    for (Celula &c : m_cells) {
        if (!c.tamanho)
            continue;
        const quint32 inicio = quint32(novo.size());
        novo.append(m_texto.data() + c.inicio, c.tamanho);
        c.inicio = inicio;
    }
    m_texto.swap(novo);
    m_lixo = 0;
}

void LinhasGrid::mudaColunas(int n)
{
    // Without rows there is nothing to lay out again, and the room stays.
    if (m_rows > 0 && n != m_cols) {
        VetorGrid<Celula> cells;
        cells.resize(qsizetype(m_rows) * n);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_cols; ++c) {
                const Celula &velha = m_cells[qsizetype(r) * m_cols + c];
                if (c < n)
                    cells[qsizetype(r) * n + c] = velha;
                else
                    m_lixo += velha.tamanho;
            }
        m_cells.swap(cells);
    }
    m_cols = n;
    compactaSeConvier();
}

void LinhasGrid::mudaLinhas(int n)
{
    if (n == m_rows)
        return;
    if (n == 0) {
        esvazia();
    } else if (n < m_rows) {
        for (qsizetype i = qsizetype(n) * m_cols; i < m_cells.size(); ++i)
            m_lixo += m_cells[i].tamanho;
        m_cells.resize(qsizetype(n) * m_cols);
        m_rows = n;
        compactaSeConvier();
    } else {
        m_cells.resize(qsizetype(n) * m_cols, Celula{});
        m_rows = n;
    }
}

void LinhasGrid::limpaTextos()
{
    std::fill(m_cells.begin(), m_cells.end(), Celula{});
    m_texto.clear();
    m_lixo = 0;
}

void LinhasGrid::poeTexto(int r, int c, const QString &text)
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
        throw std::out_of_range("grid cell out of range");
    Celula &velha = m_cells[qsizetype(r) * m_cols + c];
    m_lixo += velha.tamanho;
    velha = guarda(text.toUtf8());
    compactaSeConvier();
}

LinhasGrid::Linha LinhasGrid::preparaLinha(int primeira, const QByteArrayView *textos, qsizetype n)
{
    Linha linha(m_cols);
    std::fill(linha.begin(), linha.end(), Celula{});
    const qsizetype antes = m_texto.size();
    try {
        for (qsizetype i = 0; i < n && primeira + i < m_cols; ++i)
            linha[primeira + i] = guarda(textos[i]);
    } catch (...) {
        m_texto.resize(antes);
        throw;
    }
    return linha;
}

void LinhasGrid::fechaLinha(const Linha &linha)
{
    m_cells.append(linha.constData(), m_cols);
    ++m_rows;
    acompanhaReserva();
}

void LinhasGrid::adicionaLinha(std::vector<QString> &&valores)
{
    comoUtf8(valores, [this](const QByteArrayView *t, qsizetype n) { acrescenta(1, t, n); });
}

bool LinhasGrid::reserve(int rows)
{
    if (rows <= m_rows || m_cols <= 0)
        return true;
    try {
        m_cells.reserve(qsizetype(rows) * m_cols);
    } catch (const std::bad_alloc &) {
        return false; // the rows still come, into buffers that grow
    }
    m_previstas = rows;
    m_linhasAmostra = m_rows;
    m_textoAmostra = m_texto.size();
    return true;
}

void LinhasGrid::reserva(int mais)
{
    if (mais > 0)
        reserve(int(std::min<qint64>(qint64(m_rows) + mais, std::numeric_limits<int>::max())));
}

// After the first rows of a reserve, the text gets room for the rows still
// announced at the bytes those rows took, an eighth more for the spread.
void LinhasGrid::acompanhaReserva()
{
    if (!m_previstas || m_rows - m_linhasAmostra < kAmostra)
        return;
    const qsizetype porLinha = (m_texto.size() - m_textoAmostra + kAmostra - 1) / kAmostra;
    const qsizetype faltam = qsizetype(m_previstas - m_rows) * porLinha;
    m_previstas = 0;
    if (faltam <= 0)
        return;
    try {
        m_texto.reserve(m_texto.size() + faltam + faltam / 8);
    } catch (const std::bad_alloc &) {
        // Only a forecast: the text grows as the rows come.
    }
}

std::vector<int> LinhasGrid::maisLongas(int col, int n) const
{
    std::vector<int> r;
    if (col < 0 || col >= m_cols || n <= 0)
        return r;
    // One pass, a short list kept sorted: the texts are not made into
    // strings, so a list of a few hundred thousand rows costs a millisecond.
    std::vector<std::pair<quint32, int>> maiores; // size, row; longest first
    maiores.reserve(size_t(n) + 1);
    for (int linha = 0; linha < m_rows; ++linha) {
        const quint32 t = m_cells[qsizetype(linha) * m_cols + col].tamanho;
        if (!t || (int(maiores.size()) == n && t <= maiores.back().first))
            continue;
        const auto onde = std::upper_bound(maiores.begin(), maiores.end(), t,
                                           [](quint32 v, const std::pair<quint32, int> &e) { return v > e.first; });
        maiores.insert(onde, {t, linha});
        if (int(maiores.size()) > n)
            maiores.pop_back();
    }
    for (const auto &m : maiores)
        r.push_back(m.second);
    return r;
}

qsizetype LinhasGrid::bytes() const
{
    return m_cells.capacity() * qsizetype(sizeof(Celula)) + m_texto.capacity();
}

// ---- GridModel -----------------------------------------------------------

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_linhas.m_rows; }
int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_linhas.m_cols; }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The tip holds the whole text, which a narrow column cuts.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_linhas.textoDe(m_linhas.m_cells[qsizetype(index.row()) * m_linhas.m_cols + index.column()]);
    if (role == Qt::TextAlignmentRole && index.column() < int(m_align.size()) && m_align[index.column()])
        return QVariant::fromValue(m_align[index.column()]);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < int(m_headers.size()))
        return m_headers[section];
    return {};
}

void GridModel::setCols(int n)
{
    beginResetModel();
    m_linhas.mudaColunas(n);
    m_headers.resize(n);
    m_align.resize(n);
    endResetModel();
}

void GridModel::setDataRows(int n)
{
    const int antes = m_linhas.linhas();
    if (n == antes)
        return;
    if (!m_bulk) {
        if (n < antes)
            beginRemoveRows({}, n, antes - 1);
        else
            beginInsertRows({}, antes, n - 1);
    }
    m_linhas.mudaLinhas(n);
    if (!m_bulk) {
        if (n < antes)
            endRemoveRows();
        else
            endInsertRows();
    }
}

void GridModel::clearCells()
{
    m_linhas.limpaTextos();
    for (QString &s : m_headers)
        s.clear();
    if (!m_bulk && dataRows() && cols())
        emit dataChanged(index(0, 0), index(dataRows() - 1, cols() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols() - 1));
}

void GridModel::setCell(int r, int c, const QString &text)
{
    m_linhas.poeTexto(r, c, text);
    if (!m_bulk)
        emit dataChanged(index(r, c), index(r, c));
}

QString GridModel::header(int c) const { return c >= 0 && c < cols() ? m_headers[c] : QString(); }

void GridModel::setHeader(int c, const QString &text)
{
    if (c < 0 || c >= cols())
        throw std::out_of_range("grid column out of range");
    m_headers[c] = text;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void GridModel::setAlignment(int c, Qt::Alignment a)
{
    if (c < 0 || c >= cols())
        throw std::out_of_range("grid column out of range");
    m_align[c] = a;
}

// The row's texts go into the buffer first: a text that does not fit takes
// the row's texts back out, with no signal, and leaves the grid as it was.
void GridModel::acrescenta(int primeira, const QByteArrayView *textos, qsizetype n)
{
    const LinhasGrid::Linha linha = m_linhas.preparaLinha(primeira, textos, n);
    if (!m_bulk)
        beginInsertRows({}, dataRows(), dataRows());
    m_linhas.fechaLinha(linha);
    if (!m_bulk)
        endInsertRows();
}

void GridModel::appendRow(std::vector<QString> &&cells)
{
    comoUtf8(cells, [this](const QByteArrayView *t, qsizetype n) { acrescenta(0, t, n); });
}

void GridModel::appendRowUtf8(int primeira, std::initializer_list<QByteArrayView> textos)
{
    acrescenta(primeira, textos.begin(), qsizetype(textos.size()));
}

void GridModel::beginBulk()
{
    if (m_bulk++ == 0)
        beginResetModel();
}

void GridModel::endBulk()
{
    if (--m_bulk == 0)
        endResetModel();
}

void GridModel::troca(LinhasGrid &linhas)
{
    // Rows laid out for other columns (not a read's: it takes the grid's)
    // are fitted to these first.
    if (linhas.cols() != cols())
        linhas.mudaColunas(cols());
    // Inside a batch the batch's reset covers it.
    if (!m_bulk)
        beginResetModel();
    m_linhas.swap(linhas);
    if (!m_bulk)
        endResetModel();
}

bool GridModel::trocaSemLinhas(LinhasGrid &linhas) noexcept
{
    if (dataRows() != 0 || linhas.linhas() != 0 || linhas.cols() != cols())
        return false;
    m_linhas.swap(linhas);
    return true;
}

// ---- Grid ----------------------------------------------------------------

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(0); // narrow fixed column 0
    setWordWrap(false);
    setAlternatingRowColors(false);
    // By pixels: the scroll bar's thumb stands where the view is, and a
    // column wider than the view can be scrolled to its end.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    m_model->setCols(2);
    // A measured width holds until the texts change.
    const auto esquece = [this] { m_larguraTexto.clear(); };
    db::liga(m_model, &QAbstractItemModel::modelReset, this, esquece);
    db::liga(m_model, &QAbstractItemModel::rowsInserted, this, esquece);
    db::liga(m_model, &QAbstractItemModel::rowsRemoved, this, esquece);
    db::liga(m_model, &QAbstractItemModel::dataChanged, this, esquece);
    db::liga(m_model, &QAbstractItemModel::headerDataChanged, this, esquece);
}

void Grid::focusInEvent(QFocusEvent *e)
{
    // Qt makes the first row current when focus arrives by keyboard; a grid
    // has no selected row until the user picks one, or a delete button would
    // act on a row nobody chose.
    const int antes = row();
    QTableView::focusInEvent(e);
    if (row() != antes)
        setRow(antes);
}

void Grid::clear() { m_model->clearCells(); }

int Grid::rows() const { return m_model->dataRows() + 1; }

void Grid::setNaoLida(bool naoLida)
{
    if (!naoLida) {
        if (m_naoLida)
            m_naoLida->hide();
        return;
    }
    setRows(1);
    if (!m_naoLida) {
        m_naoLida = new QLabel(kMsgListaNaoLida, viewport());
        m_naoLida->setObjectName(QStringLiteral("lblNaoLida"));
        m_naoLida->setWordWrap(true);
        m_naoLida->setAlignment(Qt::AlignCenter);
        m_naoLida->setMargin(8);
    }
    m_naoLida->setGeometry(viewport()->rect());
    m_naoLida->show();
}

bool Grid::naoLida() const { return m_naoLida && !m_naoLida->isHidden(); }

void Grid::Leitura::le(const std::function<void(Linhas &)> &enche)
{
    linhas.esvazia();
    erro = nullptr;
    try {
        enche(linhas);
    } catch (const std::exception &) {
        // Shown with the rows read before it, as a fill row by row would;
        // the caller tells why.
        erro = std::current_exception();
    }
}

void Grid::mostra(Leitura &l)
{
    setNaoLida(false);
    m_model->troca(l.linhas);
    if (l.erro)
        std::rethrow_exception(std::exchange(l.erro, nullptr));
}

bool Grid::le(const std::function<void(Linhas &)> &enche)
{
    Leitura l(m_model->cols());
    // A list emptied for this read (a search) lends it the room of its last
    // fill, and gets it back when the read does not go through.
    m_model->trocaSemLinhas(l.linhas);
    const auto devolve = qScopeGuard([this, &l] {
        l.linhas.esvazia();
        m_model->trocaSemLinhas(l.linhas);
    });
    if (!repete([&] { l.le(enche); })) {
        setNaoLida(true);
        return false;
    }
    mostra(l);
    return true;
}

void Grid::setRows(int n) { m_model->setDataRows(std::max(0, n - 1)); }

int Grid::cols() const { return m_model->cols(); }

void Grid::setCols(int n) { m_model->setCols(std::max(1, n)); }

QString Grid::textMatrix(int row, int col) const
{
    return row == 0 ? m_model->header(col) : m_model->cell(row - 1, col);
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row == 0) {
        m_model->setHeader(col, text);
        ajustaLargura(col);
    } else {
        m_model->setCell(row - 1, col, text);
    }
}

void Grid::ajustaLargura(int col)
{
    if (col < 0 || col >= int(m_larguraPedida.size()) || m_larguraPedida[col] < 0)
        return;
    const QString cabecalho = m_model->header(col);
    int px = m_larguraPedida[col];
    if (!cabecalho.isEmpty())
        px = std::max(px, horizontalHeader()->fontMetrics().horizontalAdvance(cabecalho) + 10);
    setColumnWidth(col, px);
}

void Grid::addItem(const QStringList &cells)
{
    std::vector<QString> v(cells.begin(), cells.end());
    m_model->appendRow(std::move(v));
}

void Grid::adicionaLinha(std::vector<QString> &&valores)
{
    valores.insert(valores.begin(), QString());
    m_model->appendRow(std::move(valores));
}

void Grid::adicionaLinhaUtf8(std::initializer_list<QByteArrayView> valores) { m_model->appendRowUtf8(1, valores); }

int Grid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void Grid::setRow(int r)
{
    if (r <= 0 || r > m_model->dataRows()) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    setCurrentIndex(m_model->index(r - 1, std::max(0, col())));
}

int Grid::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void Grid::setCol(int c)
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        setCurrentIndex(m_model->index(i.row(), c));
}

void Grid::setColWidth(int c, int twips)
{
    if (c < 0)
        return;
    if (c >= int(m_larguraPedida.size()))
        m_larguraPedida.resize(c + 1, -1);
    m_larguraPedida[c] = twipsParaPixels(twips);
    ajustaLargura(c);
}

int Grid::colWidth(int c) const { return columnWidth(c) * 15; }

void Grid::setColAlignment(int c, int setting)
{
    Qt::Alignment a;
    switch (setting) {
    case 1: a = Qt::AlignLeft | Qt::AlignVCenter; break;
    case 2: a = Qt::AlignLeft | Qt::AlignBottom; break;
    case 6: a = Qt::AlignRight | Qt::AlignTop; break;
    case 7: a = Qt::AlignRight | Qt::AlignVCenter; break;
    case 4: a = Qt::AlignHCenter | Qt::AlignVCenter; break;
    default: a = Qt::AlignLeft | Qt::AlignVCenter; break;
    }
    m_model->setAlignment(c, a);
}

void Grid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Select the row under the pointer first, as a click would.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid())
        setCurrentIndex(i);
    emit duploClique();
}

Grid::Lote::Lote(Grid &g, int reservar) : m_grid(g)
{
    // Sized before the batch starts, and only as a hint: a count the memory
    // cannot hold at once leaves the buffers growing row by row, and the
    // batch, once begun, always ends.
    if (reservar > 0)
        g.m_model->reserve(int(std::min<qint64>(qint64(g.m_model->dataRows()) + reservar,
                                                std::numeric_limits<int>::max())));
    g.m_model->beginBulk();
}

Grid::Lote::~Lote() { m_grid.m_model->endBulk(); }

int Grid::larguraDasColunas() const
{
    int w = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    if (verticalHeader()->isVisible())
        w += verticalHeader()->width();
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

int Grid::larguraVisivel() const
{
    // Worked out from the grid's size, not read from the viewport, which
    // follows a resize only once the view lays itself out again.
    const int quadro = 2 * frameWidth();
    int altura = height() - quadro;
    if (horizontalHeader()->isVisible())
        altura -= horizontalHeader()->sizeHint().height();
    const bool barraVertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                               || (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                                   && qint64(m_model->dataRows()) * verticalHeader()->defaultSectionSize() > altura);
    int largura = width() - quadro;
    if (verticalHeader()->isVisible())
        largura -= verticalHeader()->width();
    if (barraVertical)
        largura -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return std::max(0, largura);
}

int Grid::larguraDoTexto(int col) const
{
    if (col < 0 || col >= m_model->cols())
        return 0;
    if (m_larguraTexto.size() != size_t(m_model->cols()))
        m_larguraTexto.assign(size_t(m_model->cols()), -1);
    int &largura = m_larguraTexto[size_t(col)];
    if (largura >= 0)
        return largura;
    // The longest texts by their bytes, each measured: a text of fewer but
    // wider letters could pass them by a few pixels, and its tip shows it whole.
    const QFontMetrics fm = fontMetrics();
    int maior = 0;
    for (const int linha : m_model->maisLongas(col, 32))
        maior = std::max(maior, fm.horizontalAdvance(m_model->cell(linha, col)));
    // The cell's margins, as the style draws a cell's text.
    const int margem = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    largura = maior > 0 ? maior + margem : 0;
    const QString cabecalho = m_model->header(col);
    if (!cabecalho.isEmpty())
        largura = std::max(largura, horizontalHeader()->fontMetrics().horizontalAdvance(cabecalho) + 10);
    return largura;
}

void Grid::estendeColuna(int col)
{
    if (col < 0 || col >= m_model->cols())
        return;
    int outras = 0;
    for (int c = 0; c < m_model->cols(); ++c)
        if (c != col && !isColumnHidden(c))
            outras += columnWidth(c);
    setColumnWidth(col, std::max(larguraVisivel() - outras, larguraDoTexto(col)));
}
