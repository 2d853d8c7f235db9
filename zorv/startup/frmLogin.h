/*
 * Declares the login form: the constructor lays out the two boxes and buttons, Form_Load refreshes
 * the lookup tables, and cmdOK_Click checks the typed pair, stores the session's user and base
 * sheet, shows the main window and unloads this one.
 */
#pragma once
// The login window: user name and password checked against BV_USUARIOS.

#include "Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public Form {
    Q_OBJECT
public:
    frmLogin();

    QLabel *lblLabels[2];
    // At most 12 characters; eventFilter lets in only ASCII letters and digits, upper-cased, added
    // at the end.
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    // Ends the program at once: no unload steps, no backups.
    void cmdCancel_Click();

    static inline const QString kCaption = QStringLiteral("Login");
    static inline const QString kMsgUsuario = QStringLiteral("O preenchimento do campo USUÁRIO é obrigatório.");
    static inline const QString kMsgSenha = QStringLiteral("O preenchimento do campo SENHA é obrigatório.");
    static inline const QString kMsgIncorreto = QStringLiteral("Login incorreto!");
    static inline const QString kMsgSemBase = QStringLiteral(
        "O usuário não possui folha base cadastrada. Entre em contato com o suporte para que a folha base seja definida.");
    static inline const QString kFraseSelecao = QStringLiteral("Ocorreu um erro na seleção dos dados.");

protected:
    void Form_Load() override;
    // Escape runs cmdCancel_Click.
    void reject() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *e) override;
};
