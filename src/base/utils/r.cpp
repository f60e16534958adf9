/*
 * Builds the Persian texts of the program once and hands them out as one shared read-only table.
 * The first call of strings() runs build(), which fills a Strings field by field and turns each
 * UTF-16 literal into a QString through text(). Later calls return the same object.
 */
#include "utils/r.h"

namespace R {

namespace {

// No length is passed, so fromUtf16 reads up to the zero that ends the literal; a zero inside a
// text would cut it short.
QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Fields are set by name, so the order here need not follow the structs. A field added to a struct
// but not set here still compiles and stays an empty text.
Strings build() {
    Strings s;
    // r.h repeats the five failure texts in comments beside their fields, so a change of wording
    // belongs in both places.
    s.failure.problemOccurred = text(u"مشکلی پیش آمده");
    s.failure.checkInternetConnection = text(u"لطفا ارتباط خود با اینترنت را بررسی نمایید");
    s.failure.notAuthenticated = text(u"شما احراز هویت نشدید");
    s.failure.serverUnavailable = text(u"سرور در دسترس نیست");
    s.failure.serverSideProblem = text(u"مشکلی از سمت سرور پیش آمده");
    s.ui.search = text(u"جستجو");
    s.ui.inbox = text(u"صندوق پیام");
    s.ui.confirm = text(u"تایید");
    s.ui.no = text(u"خیر");
    s.ui.cancel = text(u"لغو");
    s.ui.savedSuccessfully = text(u"با موفقیت ذخیره شد");
    s.ui.aboutUs = text(u"درباره ما");
    s.ui.saveQuestion = text(u"آیا ذخیره شود؟");
    s.ui.added = text(u"اضافه شد");
    s.ui.titleAlreadySaved = text(u"این عنوان قبلا ذخیره شده");
    s.ui.titleAndNoteEmpty = text(u"عنوان و یادداشت خالی است");
    s.ui.description = text(u"توضیح");
    s.ui.edited = text(u"ویرایش شد");
    s.ui.deleted = text(u"حذف شد");
    s.ui.sureToDelete = text(u"آیا از پاک کردن مطمئن هستید؟");
    // The compiler joins these adjacent literals with nothing between them, so each piece carries
    // its own space at the break. Three newlines in a row leave two blank lines between
    // paragraphs.
    s.ui.termsText = text(
        u"برای عضویت ، ما به شماره موبایل شما یک کد تأیید ارسال می کنیم که با آن می توانید عضویت "
        u"خود را تکمیل کنید.سپس برای ثبت نام باید نام و نام خانوادگی خود را وارد نمایید. \n\n\n"
        u"تمامی اطلاعات شما نزد ما محفوظ است و هیچ کس غیر از \"کلورا\" به آن ها دسترسی نخواهد "
        u"داشت. \n\n\n"
        u"اطلاعات شما صرفا جهت احراز هویت استفاده خواهد شد.");
    s.ui.pleaseAcceptTerms = text(u"لطفا شرایط خدمات و حریم خصوصی را تایید کنید");
    s.ui.codeNotCorrect = text(u"کد وارد شده صحیح نیست");
    s.ui.enterMobileNumber = text(u"لطفا شماره موبایل را وارد کنید");
    s.ui.mobileMustHave11Digits = text(u"شماره موبایل باید 11 رقم باشد");
    s.ui.mobileMustStartWithZero = text(u"اول شماره موبایل باید صفر باشد");
    s.ui.sendAgain = text(u"ارسال دوباره");
    // This text and the next end in a space, which keeps the words apart when they are followed by
    // the acceptance text to form one sentence.
    s.ui.termsOfUseOf = text(u"شرایط استفاده از ");
    s.ui.servicesAndPrivacy = text(u"خدمات و حریم خصوصی ");
    s.ui.haveReadAndAccept = text(u"را خوانده و آن را می پذیرم");
    // Agrees with the two messages about the mobile number: 11 characters, the first a zero.
    s.ui.mobileNumberHint = text(u"09xxxxxxxxx");
    s.ui.sendChanges = text(u"ارسال تغییرات");
    s.ui.proposedChangesSent = text(u"تغییرات پیشنهادی شما ارسال شد");
    s.ui.fillInTheBlank = text(u"جای خالی را پر کنید");
    s.ui.editProfile = text(u"ویرایش پروفایل");
    s.ui.submit = text(u"ثبت");
    s.ui.firstName = text(u"نام");
    s.ui.lastName = text(u"نام خانوادگی");
    s.ui.writeComment = text(u"نوشتن کامنت");
    s.ui.download = text(u"دانلود");
    s.ui.invalidValue = text(u"مقدار نامعتبر است");
    s.ui.fontSize = text(u"اندازه فونت");
    s.ui.settings = text(u"تنظیمات");
    s.ui.enterYourMobileNumber = text(u"شماره همراه خود را وارد نمایید");
    s.ui.confirmMobileNumber = text(u"تایید شماره موبایل");
    s.ui.enterCodeSentToPhone = text(u"کد ارسال شده به گوشی خود را وارد نمایید");
    s.ui.userInformation = text(u"اطلاعات کاربر");
    s.ui.sendActivationCode = text(u"ارسال کد فعالسازی");
    s.ui.update = text(u"بروزرسانی");
    s.ui.downloaded = text(u"دانلود شده");
    s.ui.profile = text(u"پروفایل");
    s.ui.signOut = text(u"خروج از حساب کاربری");
    s.ui.word = text(u"کلمه");
    s.ui.downloadLink = text(u"لینک دانلود");
    s.ui.sureToSendAllSuggestions = text(u"آیا از ارسال همه پیشنهادات خود اطمینان دارید؟");
    s.ui.noSuggestionToSend = text(u"پیشنهادی برای ارسال وجود ندارد");
    s.ui.verificationCodeSent = text(u"کد تایید ارسال شد");
    s.ui.signedInSuccessfully = text(u"شما با موفقیت وارد شدید!");
    s.ui.deleteDownloadedWords = text(u"حذف کلمات دانلود شده");
    s.ui.sureToDeleteAllDownloadedWords = text(u"آیا از حذف همه کلمات دانلود شده اطمینان دارید؟");
    s.ui.downloadContent = text(u"دانلود مطالب");
    s.ui.wordDetails = text(u"جزئیات کلمه");
    s.ui.addWord = text(u"اضافه کردن کلمه");
    s.ui.sureToDeleteYourComment = text(u"آیا از حذف کامنت خود اطمینان دارید؟");
    s.ui.sureToReportComment = text(u"آیا از گزارش تخلف این کامنت اطمینان دارید؟");
    s.ui.commentDeleted = text(u"کامنت شما با موفقیت حذف شد");
    s.ui.commentReported = text(u"این کامنت شما با موفقیت گزارش شد");
    s.ui.commentAlreadyReported = text(u"این کامنت را شما قبلا گزارش کرده اید");
    s.ui.updateErasesChanges = text(u"در صورت بروزرسانی ، تغییرات شما در این دسته پاک خواهند شد");
    s.ui.subCategories = text(u"زیردسته بندی ها");
    // The same name is also written out inside termsText and both download link texts, so a new
    // name has to be put there too.
    s.ui.appName = text(u"کلورا");
    // The limit is part of the wording, not filled in from a constant, so it must be kept equal to
    // the limit in force.
    s.ui.pictureMustBeUnder2Mb = text(u"حجم عکس باید کمتر از ۲ مگابایت باشد");
    s.ui.shareWithFriends = text(u"اشتراک گذاری با دوستان");
    s.ui.androidVersion = text(u"نسخه اندروید");
    s.ui.windowsVersion = text(u"نسخه ویندوز");
    s.ui.androidDownloadLink = text(u"لینک دانلود نسخه اندروید کلورا");
    s.ui.windowsDownloadLink = text(u"لینک دانلود نسخه ویندوز کلورا");
    s.ui.scientificArticles = text(u"مقاله های علمی");
    s.ui.downloadAllContent = text(u"دانلود همه مطالب");
    return s;
}

}  // namespace

// The local static is initialized on the first call, and C++ makes other threads wait until that
// is done. The reference stays valid until static objects are destroyed at exit.
const Strings& strings() {
    static const Strings tables = build();
    return tables;
}

}  // namespace R
