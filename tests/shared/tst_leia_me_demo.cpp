// The README walks a newcomer through the demo data: every sample it names
// by its rock ("the granite's sample AR-0006-A") is that rock's sample in
// the demo databases, so that the rock the reader opens holds it.

#include "Apoio.h"
#include "Conexoes.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Reads the README, finds every phrase that names a sample after a rock word, and asks the demo
// database through cnPrincipal which rock type that sample belongs to. Each rock word is mapped to
// the type name the database uses. Mismatches are gathered into one list rather than failing at
// the first one, so a single run reports them all.
class TstLeiaMeDemo : public QObject {
    Q_OBJECT
private slots:
    void amostrasDasRochas();
};

void TstLeiaMeDemo::amostrasDasRochas()
{
    QFile f(QStringLiteral(BRELVO_FONTES "/README.md"));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase split
    // across README lines still matches the single space in the pattern.
    const QString leiaMe = QString::fromUtf8(f.readAll()).simplified();
    // The README's rock names and the demo's rock types.
    const QHash<QString, QString> rochas{{QStringLiteral("granite"), QStringLiteral("Granito")},
                                         {QStringLiteral("gneiss"), QStringLiteral("Gnaisse")},
                                         {QStringLiteral("sandstone"), QStringLiteral("Arenito")},
                                         {QStringLiteral("conglomerate"), QStringLiteral("Conglomerado")}};
    // For "the granite's sample AR-0006-A" this captures "granite" and "AR-0006-A"; "sample " is
    // optional, so "granite's AR-0006-A" matches too.
    static const QRegularExpression nomeada(QStringLiteral(R"(\b(\w+)'s (?:sample )?([A-Z]{2}-\d{4}-[A-Z])\b)"));
    PastaTeste pasta(true, true);
    int vistas = 0;
    QStringList erradas;
    for (auto it = nomeada.globalMatch(leiaMe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString rocha = m.captured(1), amostra = m.captured(2);
        // A rock word missing from the table fails the test at once instead of counting as a
        // mismatch.
        QVERIFY2(rochas.contains(rocha), qPrintable(QStringLiteral("rocha sem tipo neste teste: ") + m.captured()));
        // When the query returns no value, value_or gives an empty QVariant, so tipo is empty and
        // the message says "nenhuma rocha".
        const QString tipo = cnPrincipal
                                 .scalar(QStringLiteral("SELECT t.DESC_ROCHA FROM BV_AMOSTRAS_COLETADAS a "
                                                        "JOIN BV_ROCHAS r ON r.COD_ROCHA_TEMP = a.COD_ROCHA_TEMP "
                                                        "JOIN BB_TIPOS_ROCHA t ON t.COD_ROCHA = r.COD_TIPO_ROCHA "
                                                        "WHERE a.NUM_CAMPO_AMOSTRA = ?1"),
                                         {amostra})
                                 .value_or(QVariant())
                                 .toString();
        ++vistas;
        if (tipo != rochas.value(rocha))
            erradas << QStringLiteral("\"%1\": a amostra é de %2").arg(m.captured(), tipo.isEmpty() ? QStringLiteral("nenhuma rocha") : tipo);
    }
    // Without this check, a README whose phrasing no longer matches the pattern would leave
    // erradas empty and the test would pass.
    QVERIFY2(vistas >= 3, qPrintable(QStringLiteral("o README nomeia %1 amostras por rocha").arg(vistas)));
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstLeiaMeDemo)
#include "tst_leia_me_demo.moc"
