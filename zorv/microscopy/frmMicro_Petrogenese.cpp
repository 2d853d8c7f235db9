/*
 * Edits one petrogenetic process of the open thin section, in PET_MICRO_PETROGENESE keyed by
 * COD_MICRO_PETROGENESE. The process is chosen from a typeable list and the hierarchy from a fixed
 * list, and both are required. Free notes are stored in DES_NOTAS. The form is cleared when a row
 * is loaded.
 */
#include "frmMicro_Petrogenese.h"

#include "Montagem.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

frmMicro_Petrogenese::frmMicro_Petrogenese()
    : EditorDoHubT(QStringLiteral("frmMicro_Petrogenese"),
                   daLamina({.titulo = QStringLiteral(" Microscopia"),
                             .quadro = QStringLiteral(" Cadastrar Petrogênese"),
                             .tabela = QStringLiteral("PET_MICRO_PETROGENESE"),
                             .chave = QStringLiteral("COD_MICRO_PETROGENESE"),
                             .limpaAoCarregar = true,
                             .apagarOculto = true,
                             .novoSoPorAtalho = true}))
{
    // The combo helper builds the list, adds its row and binds its column in one call. The process
    // list can be typed into.
    combo(cbProcesso, QStringLiteral("cbProcesso"), QStringLiteral("Processo:*"), LookupCombo::Digitavel,
          QStringLiteral("COD_PROCESSO"),
          {QStringLiteral("PET_BB_PROCESSO"), QStringLiteral("COD_PROCESSO"), QStringLiteral("DES_PROCESSO")})
        .obrigatorio(QStringLiteral("PROCESSO"));
    // Hierarchy uses the same source table as the hydrothermal window's hierarchy, but is required
    // here.
    combo(cbHierarq, QStringLiteral("cbHierarq"), QStringLiteral("Hierarquia do Processo:*"), LookupCombo::Lista,
          QStringLiteral("COD_HIERARQUIA_PROCESSO"),
          {QStringLiteral("BB_HIERARQUIA_PROCESSO"), QStringLiteral("COD_HIERARQUIA_PROC"),
           QStringLiteral("DES_HIERARQUIA_PROC")})
        .obrigatorio(QStringLiteral("HIERARQUIA DO PROCESSO"));
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName(QStringLiteral("txtNotas"));
    // Tab moves to the next field instead of typing a tab into the notes.
    txtNotas->setTabChangesFocus(true);
    // A fixed box of several lines; longer notes scroll inside it.
    txtNotas->setFixedSize(tw(4200), tw(1500));
    quadro()->addRow(rotuloDe(QStringLiteral("Notas:")), txtNotas);
    // Notes as typed, line breaks kept; '' without notes, never NULL. The box
    // follows the mode like the combos: text typed while browsing would be
    // lost without a word.
    texto(txtNotas, QStringLiteral("DES_NOTAS")).vazioComoTexto();
}
