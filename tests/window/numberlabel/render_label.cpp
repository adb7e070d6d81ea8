#include "Fit.h"
#include "Fonts.h"
#include "controls/TNumberLabel.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

// Renders one operand label in a fresh process, after a caption whose glyphs stand at a
// fraction of a pixel, as the window's first paint does: "plain" as a QLabel, "number" as
// the window's TNumberLabel. Usage: render_label plain|number TEXT OUT.png
int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QFont caption(QStringLiteral("宋体"));
    caption.setPixelSize(15);
    QFont design = caption;
    design.setPixelSize(67);

    QWidget form;
    form.resize(140, 100);
    auto* before = new QLabel(QStringLiteral("加(+) 减(-)"), &form);
    before->setFont(caption);
    before->setGeometry(0, 0, 140, 20);
    const QString text = QString::fromUtf8(argv[2]);
    QLabel* label = nullptr;
    if (std::strcmp(argv[1], "number") == 0) {
        auto* number = new TNumberLabel(QString(), &form);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        number->setGeometry(32, 25, 73, 67);
        number->SetDesign(design, practice::OperandRoom);
        number->SetNumber(text);
        label = number;
    } else {
        label = new QLabel(text, &form);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(32, 25, 73, 67);
        label->setFont(design);
    }
    return form.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
