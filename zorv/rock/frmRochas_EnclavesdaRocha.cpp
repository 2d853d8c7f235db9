/*
 * Sets up the editor for one enclave of the rock, a row of BV_ROCHA_X_ENCLAVE keyed by
 * COD_RX_X_ENCLAVE_TEMP. The constructor builds the fields in screen order: two required list
 * lookups for type and nature, then a description box. It binds each field to its column before
 * gravaDono closes the setup.
 */
#include "frmRochas_EnclavesdaRocha.h"

#include "Montagem.h"

#include <QFormLayout>
#include <QLineEdit>

frmRochas_EnclavesdaRocha::frmRochas_EnclavesdaRocha()
    : EditorDoHubT(QStringLiteral("frmRochas_EnclavesdaRocha"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Enclave"),
                            .tipo = QStringLiteral("Enclave"),
                            .feminino = false,
                            .quadro = QStringLiteral(" Enclave "),
                            .tabela = QStringLiteral("BV_ROCHA_X_ENCLAVE"),
                            .chave = QStringLiteral("COD_RX_X_ENCLAVE_TEMP"),
                            .linhas = Linhas::TabelaToda,
                            .apagarOculto = true}))
{
    combo(cbTipo, QStringLiteral("cbTipo"), QStringLiteral("Tipo Enclave* :"), LookupCombo::Lista,
          QStringLiteral("COD_TIPO_ENCLAVE"),
          {QStringLiteral("BV_BB_TIPO_ENCLAVE"), QStringLiteral("COD_TIPO_ENCLAVE"), QStringLiteral("DES_TIPO_ENCLAVE")})
        .obrigatorio(QStringLiteral("TIPO ENCLAVE"));
    combo(cbNatu, QStringLiteral("cbNatu"), QStringLiteral("Natureza Enclave* :"), LookupCombo::Lista,
          QStringLiteral("COD_NATUREZA_ENCLAVE"),
          {QStringLiteral("BV_BB_NATUREZA_ENCLAVE"), QStringLiteral("COD_NATUREZA_ENCLAVE"),
           QStringLiteral("DES_NATUREZA_ENCLAVE")})
        .obrigatorio(QStringLiteral("NATUREZA ENCLAVE"));
    // Unlike the two lookups, this box is not made by combo: it is built and added to the frame by
    // hand, then bound by texto to DES_ENCLAVE.
    txtDesc = caixaTexto(this, QStringLiteral("txtDesc"));
    m_quadro->addRow(QStringLiteral("Descrição:"), txtDesc);
    texto(txtDesc, QStringLiteral("DES_ENCLAVE")).vazioComoTexto();
    gravaDono();
}
