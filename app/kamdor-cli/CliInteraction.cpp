/*
 * Answers the core's questions and shows its messages on standard error without ever waiting for
 * input.
 */
#include "CliInteraction.h"

#include "Verb.h"

UserInteraction::Button CliInteraction::ask(const QString &text, Icon, const QList<Button> &buttons)
{
    // With --yes the answer is Yes if offered, otherwise Ok; without it, No if offered, otherwise
    // Cancel, even when Cancel is not among the buttons.
    const Button answer = m_yes ? (buttons.contains(Button::Yes) ? Button::Yes : Button::Ok)
                                : (buttons.contains(Button::No) ? Button::No : Button::Cancel);
    cliErr() << text << (answer == Button::Yes || answer == Button::Ok ? " -> да" : " -> нет") << '\n';
    return answer;
}

void CliInteraction::tell(const QString &text, Icon)
{
    cliErr() << text << '\n';
}
