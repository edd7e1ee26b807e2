#include "FrameLoadSmeta.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmLoadSmeta::TfrmLoadSmeta(const LoadSmetaInfoRec &info, TfmDM &, QWidget *parent) : QWidget(parent), m_info(info)
{
    setObjectName(QStringLiteral("frmLoadSmeta"));
    auto *label = new QLabel(QStringLiteral("Смета «%1», код %2").arg(info.stSmName).arg(info.iKodSmeta));
    label->setObjectName(QStringLiteral("lbSmeta"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addStretch();
}
