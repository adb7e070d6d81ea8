#pragma once

#include "Operation.h"
#include "Practice.h"
#include "SoundPlayer.h"
// The number labels are QLabels to whoever reads the equation, the menu a QMenu.
#include "controls/TNumberLabel.h"
#include "controls/TPopupMenu.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

namespace layout {
struct Bounds;
}
namespace screenreader {
class Voice;
}
namespace practice {
enum class MenuArea;
struct PickOutcome;
struct Question;
} // namespace practice

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;
class QGroupBox;
class TBackground;
class TBevel;
class TFeedbackBox;
class TMarkStrip;
class TOperationBox;
class TPanel;
class TRadioGroup;
class TSpinEdit;

// The sounds, which point into the executable's own data.
extern const unsigned char* RightSound;
extern const unsigned char* WrongSound;
extern qsizetype RightSoundSize;
extern qsizetype WrongSoundSize;

// The program's only window: the range and the operation on top, the question in the
// middle, the answer choices and the "出题" button on the right.
class TFrmmath : public QWidget
{
    Q_OBJECT
public:
    using SoundOutput = std::function<void(const unsigned char* wave, qsizetype size)>;

    explicit TFrmmath(QWidget* parent = nullptr);

    // Whether the pictures loaded at creation; the window is of no use without them.
    bool PicturesLoaded() const { return picturesLoaded_; }

    // The pictures the window loads at creation and releases when it closes.
    struct FormPictures
    {
        QImage yes;
        QImage no;
        QImage light;
    };
    const FormPictures& Pictures() const { return pictures_; }

    // The practice this window asks and judges with.
    const practice::Practice& Practice() const { return practice_; }

    // Where the feedback sounds go; by default to the sound player.
    void SetSoundOutput(SoundOutput output) { soundOutput_ = std::move(output); }

    TSpinEdit* SpinEdit1;
    TPanel* pnl1;
    TPanel* pnl2;
    TNumberLabel* lbl1;
    QLabel* lbl2;
    TMarkStrip* pb1;
    TNumberLabel* lbl3;
    QLabel* lbl4;
    TNumberLabel* lbl5;
    TMarkStrip* pb2;
    TPanel* pnl3;
    TRadioGroup* rg3;
    TPanel* pnl4;
    QToolButton* btn2;
    TBackground* img1;
    TPopupMenu* pm1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    TFeedbackBox* Image1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    TBevel* Bevel1;
    // Holds RadioButton1 … RadioButton4, a group of their own for screen readers.
    TOperationBox* OperationBox;

public slots:
    void btn2Click();
    void rg3Click();
    void N1Click();
    void N3Click();
    void RadioButton1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FormCreate();
    void FormCloseQuery(bool& canClose);

    void createTopBar();
    void createQuestionArea();
    void createAnswerPanel();
    void createPopupMenu();
    void useGroupFrameStyle();
    QRadioButton* createOperationButton(int tag, const layout::Bounds& bounds);
    template <class Label>
    Label* createEquationLabel(const char* name, std::string_view text,
                               const layout::Bounds& bounds, Qt::Alignment alignment,
                               const QColor& colour);
    TNumberLabel* createNumberLabel(const char* name, std::string_view text,
                                    const layout::Bounds& bounds, Qt::Alignment alignment,
                                    int room);
    void openMenuByPointer(QWidget* owner, practice::MenuArea area);
    void showPopupMenu(QWidget* owner, const QPoint& pos);
    void openMenuFromKeyboard();
    void setAnswerText(const QString& text);
    std::optional<practice::Operation> checkedOperation() const;
    void showQuestion(const practice::Question& question);
    void showPick(const practice::PickOutcome& outcome);

    practice::Practice practice_;
    FormPictures pictures_;
    SoundPlayer player_;
    screenreader::Voice* voice_;
    SoundOutput soundOutput_;
    bool picturesLoaded_ = false;
};
