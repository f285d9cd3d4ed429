#!/usr/bin/env python3
"""The table pages on a browser of 2017: headless chromium with the calls newer than that taken
out before any page script runs. A table is joined, a board's contract tapped in, the page
reloaded (the taps are kept), the network cut: "Show score" says the server cannot be reached and
the result, agreed, is kept and sent once the network is back, and the board's traveller is then
shown with the table's line alone and no percentage yet. The suits in four colours, chosen
on the table's page, stay chosen on the pair's and the room's pages, which come up past
"Loading". axe-core checks the pages met. Exits non-zero with the reason when
anything is not as expected."""
from play_tables import Table, check_in_browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready

# What browsers of 2017 lack and the pages once called.
NEWER_CALLS = [
    'Element.prototype.replaceChildren', 'Document.prototype.replaceChildren',
    'DocumentFragment.prototype.replaceChildren', 'Element.prototype.replaceWith',
    'Element.prototype.toggleAttribute', 'Promise.prototype.finally', 'Promise.allSettled',
    'Array.prototype.flat', 'Array.prototype.flatMap', 'String.prototype.replaceAll',
    'String.prototype.matchAll', 'Object.fromEntries', 'window.structuredClone',
]


def network(driver, offline):
    """The server out of reach, or back: every request to it fails while it is cut."""
    driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/api/*'] if offline else []})


def check(driver, plan, axe):
    """The faults found on the pages run without the newer calls."""
    faults = []
    removal = ''.join('try { delete %s; } catch (e) {}' % call for call in NEWER_CALLS)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': removal})
    driver.execute_cdp_cmd('Network.enable', {})
    # Joined in this very tab, where the calls are taken out.
    driver.get('%s?s=%d&t=%d&c=%s' % (plan['base'], plan['section'], plan['table'],
                                     plan['code']))
    table = Table(driver, plan, None)
    if driver.execute_script('return typeof Element.prototype.replaceChildren') != 'undefined':
        faults.append('the newer calls were not taken out')
    table.click('btn-four-colour')
    board = plan['board']
    table.fill_contract(board)
    driver.refresh()
    table.wait.until(ready.presence_of_element_located((By.ID, 'btn-score')))
    chosen = driver.find_element(By.CSS_SELECTOR, 'label[for="level-%d"]' % board['level'])
    if 'chosen' not in (chosen.get_attribute('class') or ''):
        faults.append('the contract tapped in before the reload is lost')
    network(driver, True)
    table.click('btn-score')
    try:
        told = table.wait.until(ready.presence_of_element_located((By.ID, 'message'))).text
    except Exception:
        raise AssertionError('no message without the server: ' +
                             driver.find_element(By.ID, 'app').text)
    if 'cannot be reached' not in told:
        faults.append('"Show score" without the server says "%s"' % told)
    axe.check('the entry page without the server, in four colours')
    table.click('btn-agree')
    network(driver, False)

    def sent(d):
        button = d.find_elements(By.ID, 'board-%d' % board['board'])
        return button and 'done' in (button[0].get_attribute('class') or '') and \
            'sending' not in button[0].text
    table.wait.until(sent)
    # Agreed and stored: the board's traveller, this table's line alone so far, and no
    # percentage while no other table has played the board.
    table.wait.until(ready.presence_of_element_located((By.ID, 'traveller')))
    lines = driver.find_elements(By.CSS_SELECTOR, '#traveller tbody tr')
    own = driver.find_elements(By.CSS_SELECTOR, '#traveller tbody tr.own')
    if len(lines) != 1 or len(own) != 1 or 'by %s =' % board['declarer'] not in own[0].text:
        faults.append('the traveller after agreement shows "%s"' %
                      driver.find_element(By.ID, 'agreed').text)
    if 'Not yet compared' not in driver.find_element(By.ID, 'agreed-percent').text:
        faults.append('a board no other table has played is shown as compared')
    axe.check('the traveller after agreement')

    for page, shown in (('pair', (By.ID, 'pair-NS')), ('room', (By.ID, 'message'))):
        driver.get(plan['base'] + page)
        table.wait.until(ready.presence_of_element_located(shown))
        if 'Loading' in driver.find_element(By.ID, 'app').text:
            faults.append('the %s page stays at "Loading"' % page)
        if driver.execute_script('return document.documentElement.className') != 'four-colour':
            faults.append('the four colours chosen are not kept on the %s page' % page)
        axe.check('the %s page' % page)
    return faults


if __name__ == '__main__':
    check_in_browser(check, lambda plan: 'the pages ran without the newer calls')
