#pragma once

#include <QCoroTask>

#include "core/cubit.h"
#include "page/dictionary_detail_page/dictionary_detail_state.h"

class CommentDatabase;
class CommentRepository;

// One word shown read-only with its comments.
class DictionaryDetailCubit : public Cubit<DictionaryDetailState> {
    Q_OBJECT
  public:
    DictionaryDetailCubit(CommentRepository& comments, CommentDatabase& store,
                          QObject* parent = nullptr);
    // With the comment service and store from the registry.
    explicit DictionaryDetailCubit(QObject* parent);

    // Puts the word in the state and, when it has a service id, loads its
    // comments. A word without an id makes no request: the state stays init.
    QCoro::Task<void> onInitState(Dictionary word);

  private:
    QCoro::Task<void> loadComments(Dictionary word);

    CommentRepository& comments_;
    CommentDatabase& store_;
};
