"""tamtool drives the settings store in both modes and looks up interface texts."""
import configparser
import os
import unittest

from tamtool_env import TempFolder, run_tamtool


class SettingsStore(unittest.TestCase):
    def test_user_mode_writes_under_xdg_config_home(self):
        with TempFolder() as tmp:
            env = {'XDG_CONFIG_HOME': os.path.join(tmp, 'cfg'), 'VANDREL_DATA_DIR': os.path.join(tmp, 'data')}
            run_tamtool('setting', 'set', 'Settings', 'CreateBackup', '1', env=env)
            run_tamtool('setting', 'set', 'Language', 'Language', 'Español', env=env)
            ini = os.path.join(tmp, 'cfg', 'vandrel', 'settings.ini')
            parser = configparser.ConfigParser(interpolation=None)
            parser.optionxform = str
            with open(ini, encoding='utf-8') as f:
                parser.read_file(f)
            self.assertEqual(parser['Settings']['CreateBackup'], '1')
            self.assertEqual(parser['Language']['Language'], 'Español')
            got = run_tamtool('setting', 'get', 'settings', 'createbackup', '0', env=env).stdout_text
            self.assertEqual(got, '1\n')
            self.assertFalse(os.path.exists(os.path.join(tmp, 'data', 'settings.ini')))

    def test_portable_mode_writes_beside_the_program(self):
        with TempFolder() as tmp:
            data = os.path.join(tmp, 'data')
            os.mkdir(data)
            env = {'XDG_CONFIG_HOME': os.path.join(tmp, 'cfg'), 'VANDREL_DATA_DIR': data}
            run_tamtool('-portable', 'setting', 'set', 'Export', 'Indent', '0', env=env)
            with open(os.path.join(data, 'settings.ini'), encoding='utf-8') as f:
                self.assertEqual(f.read(), '[Export]\nIndent=0\n')
            self.assertFalse(os.path.exists(os.path.join(tmp, 'cfg')))
            got = run_tamtool('-portable', 'setting', 'get', 'Export', 'Indent', '1', env=env).stdout_text
            self.assertEqual(got, '0\n')
            got = run_tamtool('setting', 'get', 'Export', 'Indent', 'default', env=env).stdout_text
            self.assertEqual(got, 'default\n')

    def test_line_breaks_in_a_value_add_no_keys_or_sections(self):
        with TempFolder() as tmp:
            env = {'XDG_CONFIG_HOME': os.path.join(tmp, 'cfg'), 'VANDREL_DATA_DIR': os.path.join(tmp, 'data')}
            value = 'Peru\r\n[Language]\nLanguage=Evil\rC:\\new\\table'
            run_tamtool('setting', 'set', 'Last Country Currency', 'LastCountry', value, env=env)
            parser = configparser.ConfigParser(interpolation=None)
            parser.optionxform = str
            with open(os.path.join(tmp, 'cfg', 'vandrel', 'settings.ini'), encoding='utf-8', newline='') as f:
                parser.read_file(f)
            self.assertEqual(parser.sections(), ['Last Country Currency'])
            self.assertEqual(list(parser['Last Country Currency']), ['LastCountry'])
            got = run_tamtool('setting', 'get', 'Last Country Currency', 'LastCountry', '', env=env).stdout_text
            self.assertEqual(got, value + '\n')

    def test_a_write_never_takes_the_file_past_the_size_it_is_read_up_to(self):
        # a file 4 bytes under the 4 MiB a settings file is read up to, the user's key first
        with TempFolder() as tmp:
            env = {'XDG_CONFIG_HOME': os.path.join(tmp, 'cfg'), 'VANDREL_DATA_DIR': os.path.join(tmp, 'data')}
            ini = os.path.join(tmp, 'cfg', 'vandrel', 'settings.ini')
            os.makedirs(os.path.dirname(ini))
            head = b'[Settings]\nCreateBackup=1\n'
            lines, rest = divmod((4 << 20) - 4 - len(head), 64)
            content = head + (b';' + b'x' * 62 + b'\n') * lines + b';' * (rest - 1) + b'\n'
            with open(ini, 'wb') as f:
                f.write(content)
            self.assertEqual(run_tamtool('setting', 'set', 'Window', 'Left', '40', env=env, check=False).returncode, 1)
            with open(ini, 'rb') as f:
                self.assertEqual(f.read(), content)
            got = run_tamtool('setting', 'get', 'Settings', 'CreateBackup', '0', env=env).stdout_text
            self.assertEqual(got, '1\n')


class InterfaceTexts(unittest.TestCase):
    def test_text_from_table_and_language_file(self):
        with TempFolder() as tmp:
            os.mkdir(os.path.join(tmp, 'Lng'))
            with open(os.path.join(tmp, 'Lng', 'Deutsch.lng'), 'w', encoding='utf-8') as f:
                f.write('[Strings]\n14200=Ja\n14201=* Nein\n')
            env = {'VANDREL_DATA_DIR': tmp, 'XDG_CONFIG_HOME': os.path.join(tmp, 'cfg')}
            self.assertEqual(run_tamtool('text', '14200', env=env).stdout_text, 'Yes\n')
            self.assertEqual(run_tamtool('text', '14200', 'Deutsch', env=env).stdout_text, 'Ja\n')
            self.assertEqual(run_tamtool('text', '14201', 'Deutsch', env=env).stdout_text, 'Nein\n')
            self.assertEqual(run_tamtool('text', '14605', 'Deutsch', env=env).stdout_text,
                             'Are you sure to delete selected item?\n')

    def test_usage_errors(self):
        self.assertEqual(run_tamtool('text', check=False).returncode, 2)
        self.assertEqual(run_tamtool('nosuchcommand', check=False).returncode, 2)


if __name__ == '__main__':
    unittest.main()
