// The room a list reserves before a fill is mapped by the system at once,
// not page by page as the rows are written (each first touch of a page is a
// fault, which cost a first fill more than the bytes written).

#include "Grid.h"

#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The share of the pages of [p, p + bytes) the process holds in memory.
double residentes(const void *p, qsizetype bytes)
{
    const uintptr_t pagina = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t inicio = (reinterpret_cast<uintptr_t>(p) + pagina - 1) & ~(pagina - 1);
    const uintptr_t fim = (reinterpret_cast<uintptr_t>(p) + uintptr_t(bytes)) & ~(pagina - 1);
    if (fim <= inicio)
        return 0;
    std::vector<unsigned char> v((fim - inicio) / pagina);
    if (::mincore(reinterpret_cast<void *>(inicio), fim - inicio, v.data()) != 0)
        return 0;
    qsizetype n = 0;
    for (unsigned char c : v)
        n += c & 1;
    return double(n) / double(v.size());
}

} // namespace

class TstMemoriaGrid : public QObject {
    Q_OBJECT
private slots:
    void reservaMapeada_data();
    void reservaMapeada();
};

void TstMemoriaGrid::reservaMapeada_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("1 MB (heap)") << (qsizetype(1) << 20);
    QTest::newRow("8 MB (large pages)") << (qsizetype(8) << 20);
}

void TstMemoriaGrid::reservaMapeada()
{
    QFETCH(qsizetype, bytes);
    VetorGrid<char> v;
    const char primeiros[] = "AR-0001";
    v.append(primeiros, 7);
    v.reserve(bytes);
    QVERIFY(v.capacity() >= bytes);
    QCOMPARE(QByteArray(v.data(), 7), QByteArray(primeiros));
    QVERIFY2(residentes(v.data(), bytes) > 0.99,
             qPrintable(QStringLiteral("%1 das páginas reservadas mapeadas").arg(residentes(v.data(), bytes))));
}

QTEST_GUILESS_MAIN(TstMemoriaGrid)
#include "tst_memoria_grid.moc"
