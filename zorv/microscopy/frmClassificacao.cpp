#include "frmClassificacao.h"

// The thin-section register's caption: thirteen blanks between the words.
const QString frmClassificacao::kTitulo = QStringLiteral("Análise Petrográfica") + QString(13, QLatin1Char(' ')) +
                                          QStringLiteral("Microscopia");

namespace {
// Rock types of a subclass the petrography database knows; a type of an
// unknown subclass is offered in neither combo.
const QString kRochas = QStringLiteral(
    "SELECT a.COD_ROCHA, a.DESC_ROCHA, a.CLASSE_ROCHA, b.SUBCLASSE FROM BB_TIPOS_ROCHA a, BB_SUBCLASSE_ROCHA b "
    "WHERE a.SUBCLASSE_ROCHA = b.COD_SUBCLASSE ORDER BY a.DESC_ROCHA COLLATE PTBR");
} // namespace

frmClassificacao::frmClassificacao()
    : EditorDoHubT(QStringLiteral("frmClassificacao"),
                   registroDaLamina({.titulo = kTitulo,
                                     .quadro = QStringLiteral(" Classificação Petrográfica"),
                                     .tabela = QStringLiteral("PET_CLASSIFICACAO"),
                                     .chave = QStringLiteral("COD_CLASSIFICACAO"),
                                     .limpaAoCarregar = true,
                                     .larguraCombo = 4800}))
{
    cbNRocha = novoCombo(QStringLiteral("cbNRocha"), QStringLiteral("Nome Rocha:*"), LookupCombo::Digitavel);
    cbNProt = novoCombo(QStringLiteral("cbNProt"), QStringLiteral("Nome do Protolito:"), LookupCombo::Digitavel);
    lookup(cbNRocha, QStringLiteral("COD_NM_ROCHA"), kRochas, false).obrigatorio(QStringLiteral("NOME ROCHA"));
    // A blank or unlisted protolith is stored as NULL.
    lookup(cbNProt, QStringLiteral("COD_NM_PROTOLITO"), kRochas, true);
}
