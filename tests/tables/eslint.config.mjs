// The phone pages run on the old phones and tablets clubs keep at the tables: no syntax newer
// than that of 2017 (ECMAScript 2017) and no browser call that the browsers of 2017 lack.
import compat from 'eslint-plugin-compat';

export default [
  {
    files: ['**/*.js'],
    languageOptions: {
      ecmaVersion: 2017,
      sourceType: 'script',
    },
    plugins: { compat },
    settings: {
      browsers: ['chrome >= 61', 'safari >= 11', 'ios_saf >= 11', 'firefox >= 56', 'samsung >= 8'],
      lintAllEsApis: true,
    },
    rules: {
      'compat/compat': 'error',
      // Calls on a page's own objects, which the compatibility rule cannot follow.
      'no-restricted-syntax': ['error', {
        selector: 'MemberExpression[property.name=/^(replaceChildren|replaceWith|toggleAttribute|' +
          'requestSubmit|finally|flat|flatMap|replaceAll|matchAll|fromEntries|allSettled|trimStart|trimEnd)$/]',
        message: 'This call is newer than the browsers of 2017.',
      }],
    },
  },
];
