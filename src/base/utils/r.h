#pragma once

#include <QString>

// The program's two constant text tables: R::strings().failure (the messages of service
// failures) and R::strings().ui (the fixed texts of the screens), in table order.
namespace R {

struct FailureStrings {
    QString problemOccurred;  // "مشکلی پیش آمده"
    QString checkInternetConnection;  // "لطفا ارتباط خود با اینترنت را بررسی نمایید"
    QString notAuthenticated;   // "شما احراز هویت نشدید"
    QString serverUnavailable;  // "سرور در دسترس نیست"
    QString serverSideProblem;  // "مشکلی از سمت سرور پیش آمده"
};

struct UiStrings {
    QString search;
    QString inbox;
    QString confirm;
    QString no;
    QString cancel;
    QString savedSuccessfully;
    QString aboutUs;
    QString saveQuestion;
    QString added;
    QString titleAlreadySaved;
    QString titleAndNoteEmpty;
    QString description;
    QString edited;
    QString deleted;
    QString sureToDelete;
    QString termsText;  // the sign-in terms, three paragraphs
    QString pleaseAcceptTerms;
    QString codeNotCorrect;
    QString enterMobileNumber;
    QString mobileMustHave11Digits;
    QString mobileMustStartWithZero;
    QString sendAgain;
    QString termsOfUseOf;
    QString servicesAndPrivacy;
    QString haveReadAndAccept;
    QString mobileNumberHint;
    QString sendChanges;
    QString proposedChangesSent;
    QString fillInTheBlank;
    QString editProfile;
    QString submit;
    QString firstName;
    QString lastName;
    QString writeComment;
    QString download;
    QString invalidValue;
    QString fontSize;
    QString settings;
    QString enterYourMobileNumber;
    QString confirmMobileNumber;
    QString enterCodeSentToPhone;
    QString userInformation;
    QString sendActivationCode;
    QString update;
    QString downloaded;
    QString profile;
    QString signOut;
    QString word;
    QString downloadLink;
    QString sureToSendAllSuggestions;
    QString noSuggestionToSend;
    QString verificationCodeSent;
    QString signedInSuccessfully;
    QString deleteDownloadedWords;
    QString sureToDeleteAllDownloadedWords;
    QString downloadContent;
    QString wordDetails;
    QString addWord;
    QString sureToDeleteYourComment;
    QString sureToReportComment;
    QString commentDeleted;
    QString commentReported;
    QString commentAlreadyReported;
    QString updateErasesChanges;
    QString subCategories;
    QString appName;
    QString pictureMustBeUnder2Mb;
    QString shareWithFriends;
    QString androidVersion;
    QString windowsVersion;
    QString androidDownloadLink;
    QString windowsDownloadLink;
    QString scientificArticles;
    QString downloadAllContent;
};

struct Strings {
    FailureStrings failure;
    UiStrings ui;
};

// The process-wide tables.
const Strings& strings();

}  // namespace R
