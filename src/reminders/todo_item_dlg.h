#pragma once
// The to-do item dialog (127, "Add To Do Item"): a task and its priority 1 to 9. It returns them;
// the view changes the list.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

namespace ledgerly {

class CToDoItemDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // The priority list starts at priority (1 to 9), the task edit with task.
    CToDoItemDlg(int priority, const std::string& task, Mode mode, QWidget* parent = nullptr);

    int priority() const { return priority_; }
    const std::string& task() const { return task_; }
    Mode mode() const { return mode_; }

private:
    void onAdd();

    int priority_;
    std::string task_;
    Mode mode_;
    QLineEdit* taskEdit_;
    QComboBox* priorityList_;
};

}  // namespace ledgerly
